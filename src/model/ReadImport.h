#pragma once
// Taking over a data set read out of a controller: the controller image, as the storing of
// the received records left it, becomes the data set, and the extension records the
// controller sends packed into its offset matrices and its general buffer go back into the
// extension database. The controller-wide functions record is the planner's, not the
// controller's, and survives unchanged.

class Database;

void GelesenUebernehmen(Database& db);
