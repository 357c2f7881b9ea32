// The large picture of an instrument on the instrument tool bar. The pictures are drawn, not loaded: each
// picture number gets its own colour and outline, with the instrument's kind written across it, so that
// instruments of different types look different at a glance.
#pragma once

#include <QPixmap>

class CString;

// `framed`: the instrument is left out of runs, a red frame around the picture; `dotted` when it is
// the current instrument.
QPixmap InstrumentPicture(int pictureNumber, const CString& caption, bool framed, bool dotted);
