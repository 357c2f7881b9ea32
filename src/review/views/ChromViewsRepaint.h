// The review tables that change what a chromatogram draws (shown boxes, marked fractions) repaint both
// chromatogram views of the document with this.
#pragma once

class CDocument;

void RepaintChromViews(const CDocument& doc);
