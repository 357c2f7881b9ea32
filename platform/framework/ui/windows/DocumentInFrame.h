// A template's new document in a new frame of its own, the first step of every New and Open of the
// single- and multiple-document templates.
#pragma once

class CDocTemplate;
class CDocument;
class CFrameWnd;

namespace kw::ui {

// Creates a document of the template and a frame for it. When the frame cannot be made the document is
// removed and deleted again and the answer is null; a failure while the frame is made never deletes the
// document behind the caller's back.
CDocument* NewDocumentInNewFrame(CDocTemplate& tpl, CFrameWnd*& frame);

} // namespace kw::ui
