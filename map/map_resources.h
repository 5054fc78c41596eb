#pragma once
// Where the map finds its outline texts and icon pictures: the "Resources"
// folder beside the executable's folder, or a folder that tests inject.

#include <QString>

// applicationDirPath() + "/../Resources", unless another folder was set.
QString mapResourcesFolder();
// Replaces the folder (tests); an empty string restores the default.
void setMapResourcesFolder(const QString &folder);
