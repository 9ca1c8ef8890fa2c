#pragma once
// Texts and files fetched from the web, the internet check, and the local file name a
// download gets. Nothing here shows a message: callers decide what a failure means.

#include <QString>

namespace setup {

struct SetupState;

// What a downloaded file is for: a program or archive that is run or unpacked next must come
// over https with a verified certificate.
enum class DownloadUse { Data, RunOrExtract };

// The body decoded from the system code page; empty on any failure or refused status.
QString DownloadText(SetupState& state, const QString& url);
// True when the whole body reached the target. A transfer that breaks off leaves no file.
bool DownloadFile(SetupState& state, const QString& url, const QString& target, bool progress,
                  DownloadUse use = DownloadUse::Data);
bool InternetAvailable(SetupState& state);

// The host (with its port) or the path (with its query) of an address.
QString SplitUrl(const QString& url, bool wantHost);
QString FileNameFromUrl(const QString& url);
bool IsValidFileName(const QString& name);

// The user agent of file downloads; texts and the internet check send the program's name.
QString DownloadUserAgent(const SetupState& state);

inline constexpr const char* kFallbackDownloadName = "QXExTmpFile.zip";

} // namespace setup
