// Places in the main window as it first shows, from its top left corner: the navigation bar's run-samples,
// project and review links, the first row of the project window's table, the part of the window the current
// mode's window fills, and the part below the menu bar where the menus open.
#pragma once

#include <QPoint>
#include <QRect>

namespace person {

inline const QPoint kRunSamplesLinkPlace(118, 72);
inline const QPoint kProjectLinkPlace(118, 201);
inline const QPoint kReviewLinkPlace(118, 265);
inline const QPoint kFirstSampleSetPlace(330, 162);
// The project window's sample sets, injections, results and peaks tabs, and the Back button of its view-as
// bar.
inline const QPoint kSampleSetsTab(258, 121);
inline const QPoint kInjectionsTab(348, 121);
inline const QPoint kResultsTab(666, 121);
inline const QPoint kPeaksTab(738, 121);
inline const QPoint kViewAsBackButton(375, 59);
inline const QRect kReviewArea(220, 140, 700, 400);
inline const QRect kMenuArea(20, 20, 400, 300);
// The run-samples window's first sample-table line: its sample-name, vial and method-set cells, and the
// step down to the next line.
inline const QRect kFirstSampleNameCell(224, 119, 175, 17);
inline const QRect kFirstVialCell(479, 119, 175, 17);
inline const QRect kFirstMethodSetCell(734, 119, 175, 17);
inline constexpr int kRowStep = 20;
// In review: the channel tabs' 2D channels and fractions tabs, the tabs' area, the first line of the 2D
// channel table, and the chromatogram.
inline const QPoint kReview2DChannelsTab(620, 390);
inline const QPoint kReviewFractionsTab(913, 390);
inline const QRect kReviewTabsArea(400, 379, 580, 250);
inline const QPoint kReviewFirstChannelLine(480, 427);
inline const QRect kReviewChromArea(400, 240, 580, 128);
// The preferences' Processing tab, as the sheet first shows over the project window.
inline const QPoint kProcessingTab(513, 262);

} // namespace person
