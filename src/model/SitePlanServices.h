#pragma once
// The site-plan picture kept beside the data file (same folder and name, ".jpg"), as the data
// set sees it. The site-plan window registers itself here; until it exists there is no
// picture to load, save or clear, and each call does nothing.

#include <QString>

class ISitePlanServices {
public:
    virtual ~ISitePlanServices() = default;
    // Loads the picture beside the data file, or clears it when there is none; not changed.
    virtual void LoadLageplan(const QString& dataFile) = 0;
    // Writes the picture beside the data file, or deletes a stale one; not changed.
    virtual void SaveLageplan(const QString& dataFile) = 0;
    // Removes the picture of the data set in memory; not changed.
    virtual void Clear() = 0;
    // The user confirmed a change of the picture since it was last loaded, saved or cleared.
    virtual bool changed() const = 0;
};

// The site-plan file of a data file: in the data file's folder, its name without the last
// extension, then ".jpg" ("a.b.kvd" gives "a.b.jpg"). Empty when no file of that data-file
// name exists (links followed): such a data set has no site plan.
QString getLageplanFileName(const QString& dataFile);

ISitePlanServices* sitePlanServices();
void setSitePlanServices(ISitePlanServices* services);

// The calls the data set makes; without a registered site plan they do nothing.
void LoadLageplan(const QString& dataFile);
void SaveLageplan(const QString& dataFile);
void ClearLageplan();
// Whether the site plan was changed; without a site plan nothing can have been.
bool LageplanGeaendert();
