// What the current project allows the tables' commands: the user's rights there, and whether it is a
// validation project, where objects are never deleted from the project window.
#pragma once

bool TableUserMay(int privilege);
bool InValidationProject();
// Whether the current project has this option set.
bool CurrentProjectHasOption(int option);
