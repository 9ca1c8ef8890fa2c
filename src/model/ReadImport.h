#pragma once
// Taking over a data set read out of a controller: the controller image, as the storing of
// the received records left it, becomes the data set, and the extension records the
// controller sends packed into its offset matrices and its general buffer go back into the
// extension database. The controller-wide functions record is the planner's, not the
// controller's, and survives unchanged.

#include <QByteArray>

#include <array>

class Database;

void GelesenUebernehmen(Database& db);

// The images of the extension database's sections as a read leaves them when the controller
// held nothing of them: an empty database filled from an all-zero controller image. The
// controller image itself is left as it was.
std::array<QByteArray, 18> ErweiterungenGelesenLeer();
