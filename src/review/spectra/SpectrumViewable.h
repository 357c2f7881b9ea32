// What the review screens keep about one spectrum of the review's list: how it came in (its kind), its
// short label, whether it is shown, its pen from the spectrum plot's pool, the graphic that draws it,
// and where it came from. The spectrum owns its record; the pen goes back to the pool with it.
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CString.h>
#include <model/data/Spectrum.h>

class Grob;
class ReviewDoc;
class SpectraMarker;

class SpectrumViewable : public SpectrumDisplay
{
public:
    enum Kind
    {
        kAtMarker = 0,
        kNamed = 1,
        kIndexPeak = 2,
        kLibrary = 3,
        kLibraryHit = 4,
        kBlend = 5,
        kCombinedMs = 6
    };
    static constexpr int kLabelSize = 32; // characters of the label field, its end included
    static constexpr int kUnsetInt = int(0x80000000);
    static constexpr double kUnsetValue = -50000.0;
    static constexpr int kIndexSpectrumTypes = 13;

    SpectrumViewable(ReviewDoc* doc, Spectrum* spectrum);
    ~SpectrumViewable() override;
    SpectrumViewable(const SpectrumViewable&) = delete;
    SpectrumViewable& operator=(const SpectrumViewable&) = delete;

    // The record of a listed spectrum, null when it has none.
    static SpectrumViewable* Of(const Spectrum* spectrum)
    {
        return spectrum != nullptr ? dynamic_cast<SpectrumViewable*>(spectrum->display.get()) : nullptr;
    }
    // Makes the spectrum's record and hands it to the spectrum.
    static SpectrumViewable& Attach(ReviewDoc* doc, Spectrum& spectrum);

    void ResetLabel();
    CString KindLabel() const;
    void SetKind(int newKind);
    void SetPeakSpectrum(int type, int peakNumber);
    void SetNamedSpectrum(int peakNumber, const CString& name);
    void SetUvHitLabel(int hitIndex, double value);
    void SetMsHitLabel(int hitIndex, int value);
    // The label, cut to the field.
    void SetLabel(const CString& text);
    const CString& GetLabel() const { return label; }

    ReviewDoc* doc;
    Spectrum* spectrum;
    int visible = 0;
    int thumbValue = 0;
    int kind = kLibrary;
    Grob* plotObject = nullptr;
    int pen = 0;
    int subType = 0;
    int number = -1;
    int autoFilter = 0;
    quint32 sourceId = GetNULL_IDENT();
    CString sampleName;
    int hitNumber = kUnsetInt;
    int msHitValue = kUnsetInt;
    double uvHitValue = kUnsetValue;
    SpectraMarker* ownerMarker = nullptr;

private:
    // The source of a spectrum of the current entry: its data set.
    void takeSource();

    CString label;
};
