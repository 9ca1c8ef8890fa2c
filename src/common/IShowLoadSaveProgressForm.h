#pragma once
// The load/save progress display as the data layer sees it: the main window implements it,
// and the extension database advances it while it reads or writes its stream.

class IShowLoadSaveProgressForm {
public:
    virtual ~IShowLoadSaveProgressForm() = default;
    virtual void ShowLoadSaveProgressStep() = 0;
};
