// A report method (method kind 3): the page a report prints on and the groups laid out on it, in five
// areas (body, header, footer, and the second header and footer that pages after the first carry), and
// how the reported objects split into entries, one report each.
#pragma once

#include <QSize>
#include <array>
#include <model/data/Method.h>
#include <model/data/RptGrp.h>
#include <vector>

class RptMethod : public Method
{
    DECLARE_DYNCREATE(RptMethod)

public:
    enum Area
    {
        kBody = 0,
        kHeader = 1,
        kFooter = 2,
        kSecondHeader = 3,
        kSecondFooter = 4,
        kAreas = 5
    };
    enum Scope
    {
        kEntryPerObject = 1,
        kOneEntry = 2,
        kEntryPerVial = 3,
        kEntryPerInjection = 4
    };
    enum Paper
    {
        kLetter = 0,
        kLegal = 1,
        kTabloid = 2,
        kA4 = 3,
        kA3 = 4,
        kCustom = 5
    };
    // The page settings a printer's orientation values take (DEVMODE's).
    static constexpr int kPortrait = 1;
    static constexpr int kLandscape = 2;

    RptMethod();
    RptMethod(const RptMethod&) = default;
    RptMethod& operator=(const RptMethod&) = default;

    // Page size in thousandths of an inch, turned when the page is rotated.
    QSize GetPageSize() const;
    bool Rotated() const { return rotated != 0; }
    // No group in any area: nothing to generate.
    bool IsEmpty() const;
    // Forgets what the last generation read for the groups (the data of another entry comes next).
    void ResetData() { ++dataGeneration; }

    std::vector<RptGrp>& Groups(int area) { return areas[size_t(area)]; }
    const std::vector<RptGrp>& Groups(int area) const { return areas[size_t(area)]; }
    // The body area without the headers and footers: from the lowest header group's bottom to the
    // highest footer group's top, inside the margins.
    int BodyTop(bool firstPage) const;
    int BodyBottom(bool firstPage) const;

    int paper = kLetter;
    int customWidth = 8500; // for kCustom, thousandths of an inch
    int customHeight = 11000;
    int marginLeft = 500;
    int marginRight = 500;
    int marginTop = 500;
    int marginBottom = 500;
    int rotated = 0;
    int overrideOrientation = 0;
    int orientationOverride = kPortrait;
    int overridePaper = 0;
    int paperOverride = 1;
    // What the printer last reported (DEVMODE values); not stored.
    int orientation = kPortrait;
    int paperSize = 1;
    int entryScope = kEntryPerObject;
    // Report switches: the second header and footer are used on pages after the first; the data's
    // sign-off is required before the report may be printed.
    int useSecondHeaderFooter = 0;
    int signOffRequired = 0;
    unsigned dataGeneration = 0; // not stored

protected:
    void WriteBody(QDataStream& out) const override;
    bool ReadBody(QDataStream& in) override;

private:
    std::array<std::vector<RptGrp>, kAreas> areas;
};
