// Defines a channel that a method set takes out of the PDA or MS data of its instrument method: the
// source channel, the wavelength or mass with a band around it (0 for the maximum plot or the base
// peak), and the name, which follows what the channel takes when left empty and is made unique among
// the set's derived channels.
#pragma once

#include "SpectralChannels.h"

#include <base/ui/MDialog.h>
#include <model/data/Chan2DDerived.h>
#include <vector>

class MethSet;

class DerivedChannelDlg : public MDialog
{
public:
    // `sources` must not be empty; `set` is only read, for the names it already uses.
    DerivedChannelDlg(CWnd* parent, std::vector<SpectralChannel> sources, const MethSet& set);

    // The channel defined, after OK.
    const Chan2DDerived& Channel() const { return m_channel; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // The value lies on the source's axis (or is 0); otherwise says so and keeps the person there.
    bool valueFits(const SpectralChannel& source);

    std::vector<SpectralChannel> m_sources;
    const MethSet& m_set;
    int m_source = 0;
    double m_value = 0.0;
    double m_width = 0.0;
    CString m_name;
    Chan2DDerived m_channel;
};
