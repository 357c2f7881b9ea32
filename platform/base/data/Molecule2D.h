// A chemical structure as a drawing of it needs it: atoms placed on a plane and the bonds between them.
// Structure files give it; plots draw it.
#pragma once

#include <string>
#include <vector>

struct Molecule2D
{
    struct Atom
    {
        double x = 0.0;
        double y = 0.0;
        std::string symbol; // "C", "N", "Cl", ...
        int charge = 0;
    };
    struct Bond
    {
        int first = 0; // atom indices, 0-based
        int second = 0;
        int order = 1; // 1, 2, 3; 4 aromatic
    };

    std::string name;
    std::vector<Atom> atoms;
    std::vector<Bond> bonds;

    bool IsEmpty() const { return atoms.empty(); }
};
