// Preset texts users pick from for comments and names, by category: 0 component names, 3 revision
// comments, 4 and 5 sign-off reasons, 8 change comments, 33 signatures of data, 35 signatures of
// systems. The machine settings hold a laboratory's own list ("DefaultStrings/<category>", a list of
// texts); without one the built-in texts serve.
#pragma once

#include <framework/core/CString.h>
#include <vector>

class CComboBox;

class DefaultStrings
{
public:
    enum Category
    {
        ComponentNames = 0,
        RevisionComments = 3,
        SignOffReasons = 4,
        SignOffReasons2 = 5,
        ChangeComments = 8,
        DataSignOff = 33,
        SystemSignOff = 35,
    };

    static std::vector<CString> GetStrings(int category);
    // Adds the category's texts to a combo (after what it holds), sorted when asked.
    static void FillCombo(CComboBox& combo, int category, bool sorted = false);
    // The first revision comment for a method type ("" when there is none).
    static CString GetMethodRevision(int methodType);
};
