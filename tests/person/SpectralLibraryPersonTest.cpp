// Spectral libraries in review, by keyboard and mouse only: the demonstration's PDA samples reviewed; a
// new library made from the Library menu by access keys (name typed, Return); a spectrum taken from the
// contour and added to it under the person's signature, its name and description typed into the add
// dialog; the library closed, opened again for searching by access keys, and searched
// with the one shown spectrum: the hit joins the spectrum table, and the Library Matches tab beside it lists
// the hit, whose row is chosen by a click. Before the search the UV search parameters are typed into their
// dialog (the hits kept and the least match, reached by access keys); a range ending below its start is
// refused there. In a review of MS data, the outside library the machine settings name is listed for
// searching, opened by access keys and searched with the shown spectrum after the least match was typed
// into the MS search parameters.
#include "ReviewPersonTest.h"

#include <QFile>
#include <QSettings>

namespace person {

namespace {

const QRegularExpression kLibraryTitle(QStringLiteral("^Spectral Libraries$"));

class SpectralLibraryPersonTest : public ReviewPersonTest
{
protected:
    QRect spectrumPlot() const { return QRect(contour.right() + 90, contour.top() - 40, 280, 310); }
    QRect spectrumTable() const { return QRect(contour.right() + 90, contour.top() + 310, 280, 110); }
    // The tab strip runs along the top of the spectrum table; the second tab ends at its right edge.
    QPoint matchesTab() const { return QPoint(spectrumTable().right() - 70, spectrumTable().top() + 3); }
    QPoint firstRow() const { return QPoint(spectrumTable().left() + 120, spectrumTable().top() + 43); }
    // The library dialog by the Library menu's item: the name typed into its name field, which has the
    // keyboard, and confirmed with Return.
    void nameInDialog(const char* item, const QString& name)
    {
        chooseItem("alt+l", item);
        answerDialog(kLibraryTitle, name, QStringLiteral("library-dialog-") + QString::fromLatin1(item));
    }
    // A library file of two compounds whose ions cover every mass of the demonstration's spectra, the
    // first with its structure file beside it, named by the machine settings.
    void nameOutsideLibrary()
    {
        QByteArray peaks;
        for (int mass = 10; mass <= 600; ++mass)
            peaks += QByteArray::number(mass) + " 100\n";
        QFile library(session.home() + QStringLiteral("/outside.msp"));
        ASSERT_TRUE(library.open(QIODevice::WriteOnly));
        library.write("Name: Acetic acid\nMolFile: acetic.mol\nNum Peaks: 591\n" + peaks + "\n" +
                      "Name: Propanol\nNum Peaks: 2\n31 999\n59 100\n\n");
        QFile structure(session.home() + QStringLiteral("/acetic.mol"));
        ASSERT_TRUE(structure.open(QIODevice::WriteOnly));
        structure.write("Acetic acid\n\n\n  4  3  0  0  0  0  0  0  0  0999 V2000\n"
                        "    0.0000    0.0000    0.0000 C   0  0\n    1.2990    0.7500    0.0000 C   0  0\n"
                        "    1.2990    2.2500    0.0000 O   0  0\n    2.5981    0.0000    0.0000 O   0  0\n"
                        "  1  2  1  0\n  2  3  2  0\n  2  4  1  0\nM  END\n");
        QSettings settings(session.home() + QStringLiteral("/etc-xdg/kestrawn/kestrawn.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Libraries/OutsideMsFile"), session.home() + QStringLiteral("/outside.msp"));
    }
    // The search parameters' dialog of the current data by the Library menu: the least match typed.
    void typeLeastMatch(const QString& title, const QString& value)
    {
        chooseItem("alt+l", "p");
        const auto parameters = desktop->waitFor(exactly(title), 30s);
        ASSERT_TRUE(parameters) << session.errors(*kestrawn).toStdString();
        ASSERT_TRUE(desktop->waitForKeyboard(*parameters));
        desktop->press(QStringLiteral("alt+l"));
        desktop->press(QStringLiteral("ctrl+a"));
        desktop->type(value);
        waitForSettled(parameters->rect, QImage());
        screenshot(QStringLiteral("library-parameters-") + title.left(2));
        desktop->press(QStringLiteral("Return"));
        ASSERT_TRUE(desktop->waitGone(exactly(title)));
    }
    QRect contour;
};

TEST_F(SpectralLibraryPersonTest, ALibraryMadeFilledAndOpenedForSearchingFindsTheShownSpectrum)
{
    leaveTheEdition(); // the edition leaves the Spectra menu out
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    QImage review;
    ASSERT_TRUE(reviewTheSampleSet(kPdaSetRow, &review)) << "the review window shows the PDA samples";
    contour = contourArea(review).translated(at(kReviewArea).topLeft());
    ASSERT_GT(contour.width(), 50) << "the contour shows the PDA data";

    ASSERT_NO_FATAL_FAILURE(nameInDialog("n", QStringLiteral("Person Library")));

    // A spectrum from the contour's menu, then Library > Add Shown Spectra.
    const QImage closed = desktop->grab(at(kReviewArea));
    const QImage noTable = desktop->grab(spectrumTable());
    desktop->click(QPoint(contour.left() + int(contour.width() * 0.4), contour.center().y()), Desktop::Button::Right);
    waitForSettled(at(kReviewArea), closed);
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Return"));
    const QImage oneLine = waitForSettled(spectrumTable(), noTable);
    EXPECT_NE(oneLine, noTable) << "the spectrum is listed";
    chooseItem("alt+l", "a");
    // Adding to a library is signed.
    const auto sign = desktop->waitFor(exactly(QStringLiteral("Sign Off")), 30s);
    ASSERT_TRUE(sign) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*sign));
    desktop->type(QStringLiteral("Reference spectrum"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    screenshot(QStringLiteral("library-signature"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Sign Off"))));
    // The spectrum is asked about before it joins the library: its name typed over the proposed one.
    const auto add = desktop->waitFor(exactly(QStringLiteral("Add Spectrum to Library")), 30s);
    ASSERT_TRUE(add) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*add));
    desktop->press(QStringLiteral("alt+n"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("Person band"));
    desktop->press(QStringLiteral("alt+d"));
    desktop->type(QStringLiteral("Taken from the contour"));
    waitForSettled(add->rect, QImage());
    screenshot(QStringLiteral("library-add-dialog"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Add Spectrum to Library"))));
    const QImage added = waitForSettled(spectrumTable(), oneLine);
    screenshot(QStringLiteral("library-filled"));
    EXPECT_NE(added, oneLine) << "the library's spectrum is listed beside the shown one";

    // Closed, opened again for searching, searched.
    chooseItem("alt+l", "c");
    const QImage reopened = waitForSettled(spectrumTable(), added);
    ASSERT_NO_FATAL_FAILURE(nameInDialog("o", QStringLiteral("Person Library")));

    // The search parameters: a range ending below its start is refused, then the hits kept and the least
    // match are typed and taken.
    chooseItem("alt+l", "p");
    const auto parameters = desktop->waitFor(exactly(QStringLiteral("UV Search Parameters")), 30s);
    ASSERT_TRUE(parameters) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*parameters));
    desktop->press(QStringLiteral("alt+f"));
    desktop->type(QStringLiteral("300"));
    desktop->press(QStringLiteral("alt+t"));
    desktop->type(QStringLiteral("250"));
    desktop->press(QStringLiteral("Return"));
    const auto refused = desktop->waitFor(exactly(QStringLiteral("UV Search Range")), 30s);
    ASSERT_TRUE(refused) << "the range ending below its start is refused";
    screenshot(QStringLiteral("library-parameters-refused"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(refused->title)));
    ASSERT_TRUE(desktop->waitForKeyboard(*parameters));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->press(QStringLiteral("BackSpace"));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->press(QStringLiteral("BackSpace"));
    desktop->press(QStringLiteral("alt+h"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("3"));
    desktop->press(QStringLiteral("alt+l"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("500"));
    waitForSettled(parameters->rect, QImage());
    screenshot(QStringLiteral("library-parameters"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("UV Search Parameters"))));

    chooseItem("alt+l", "s");
    const QImage searched = waitForSettled(spectrumTable(), reopened);
    screenshot(QStringLiteral("library-searched"));
    EXPECT_NE(searched, reopened) << "the hit joins the spectrum table";
    EXPECT_FALSE(messageBox(2s)) << "the search found its hit without a message";

    // The search's hits in the Library Matches tab; a click chooses the hit's row.
    desktop->click(matchesTab());
    const QImage matches = waitForSettled(spectrumTable(), searched);
    EXPECT_NE(matches, searched) << "the match table shows";
    desktop->click(firstRow());
    const QImage chosen = waitForSettled(spectrumTable(), matches);
    screenshot(QStringLiteral("library-matches"));
    EXPECT_NE(chosen, matches) << "the hit's row is chosen";
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(SpectralLibraryPersonTest, TheOutsideLibraryIsOpenedForSearchingAndSearchedInAReviewOfMsData)
{
    leaveTheEdition();
    ASSERT_NO_FATAL_FAILURE(nameOutsideLibrary());
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    QImage review;
    ASSERT_TRUE(reviewTheSampleSet(kMsSetRow, &review)) << "the review window shows the MS samples";
    // The lowest level of a mass contour is drawn in a lighter blue.
    contour = contourArea(review, qRgb(0, 68, 255)).translated(at(kReviewArea).topLeft());
    ASSERT_GT(contour.width(), 50) << "the contour shows the MS data";

    ASSERT_NO_FATAL_FAILURE(typeLeastMatch(QStringLiteral("MS Search Parameters"), QStringLiteral("0")));
    // The outside library is listed for searching and opened by its name.
    ASSERT_NO_FATAL_FAILURE(nameInDialog("o", QStringLiteral("outside")));
    EXPECT_FALSE(messageBox(2s)) << "the library file was read whole";

    // A spectrum from the contour's menu at the first compound's time, then Library > Search: a search
    // without a shown spectrum, or without a hit, would say so.
    const QImage closed = desktop->grab(at(kReviewArea));
    desktop->click(QPoint(contour.left() + int(contour.width() * 0.25), contour.center().y()), Desktop::Button::Right);
    waitForSettled(at(kReviewArea), closed);
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Return"));
    const QImage marked = waitForSettled(at(kReviewArea), closed);
    EXPECT_NE(marked, closed) << "the spectrum's marker shows on the contour";
    chooseItem("alt+l", "s");
    waitForSettled(at(kReviewArea), QImage());
    screenshot(QStringLiteral("outside-library-searched"));
    EXPECT_FALSE(messageBox(2s)) << "the search found its hits without a message";
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
