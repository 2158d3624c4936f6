// What only the Qt backend can show of the About window: its frame, fonts and
// icon, and what its links hand to the desktop.

#include "../Probe.h"
#include "UrlRecorder.h"

#include "BuildSettings.h"
#include "MainForm.h"
#include "Shell.h"
#include "qt/QtBackend.h"
#include "uAbout.h"

#include <QDesktopServices>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

QLabel& LabelOf(const fw::TLabel& label)
{
    return static_cast<QLabel&>(*fw::QtWidget(label));
}

TEST(QtAboutTest, IsAFixedToolWindowWithOnlyACloseButton)
{
    const QWidget& window = *fw::QtWidget(*frmAbout);
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.minimumSize(), QSize(294, 143));
    EXPECT_EQ(window.maximumSize(), QSize(294, 143));
    EXPECT_TRUE(window.windowIcon().availableSizes().contains(QSize(32, 32)));
    EXPECT_EQ(window.palette().color(QPalette::Window), window.palette().color(QPalette::Button));
}

TEST(QtAboutTest, LabelsHaveTheirFontsColoursAndTransparency)
{
    const struct {
        const fw::TLabel& label;
        int height;
        bool link;
        bool transparent;
    } labels[] = {
        {frmAbout->Label2, 19, false, true}, {frmAbout->Label3, 13, false, true},
        {frmAbout->Label1, 13, true, false}, {frmAbout->Label6, 13, false, false},
        {frmAbout->Label4, 11, false, true}, {frmAbout->Label5, 16, true, true},
    };
    for (const auto& l : labels) {
        const QLabel& label = LabelOf(l.label);
        SCOPED_TRACE(label.text().toStdString());
        EXPECT_EQ(label.font().family(), "Tahoma");
        EXPECT_EQ(label.font().pixelSize(), l.height);
        EXPECT_EQ(label.font().underline(), l.link);
        EXPECT_EQ(label.palette().color(QPalette::WindowText) == QColor(0, 0, 255), l.link);
        EXPECT_EQ(label.autoFillBackground(), !l.transparent);
        EXPECT_EQ(label.textFormat(), Qt::PlainText);
    }
}

TEST(QtAboutTest, CreditAndThanksFitTheirLabelsInTheFontShown)
{
    for (const fw::TLabel* label : {&frmAbout->Label2, &frmAbout->Label3, &frmAbout->Label4}) {
        const QLabel& shown = LabelOf(*label);
        EXPECT_LE(QFontMetrics(shown.font()).horizontalAdvance(shown.text()), shown.width())
            << shown.text().toStdString() << " in " << QFontInfo(shown.font()).family().toStdString();
    }
}

// Clicks links while the About window is open, and checks after each that the
// window stays open and modal with no box, and that the main window is still
// blocked.
void ClickLinksInOpenAboutWindow(std::initializer_list<fw::TLabel*> links)
{
    probe::EnterText(Form1->EditBox, "attack");
    ASSERT_TRUE(probe::WhileShownModally(*frmAbout, [] { probe::Click(Form1->AboutBTN); }, [links] {
        for (fw::TLabel* link : links) {
            EXPECT_TRUE(probe::WithBoxes([link] { probe::Click(*link); }).empty());
            EXPECT_TRUE(probe::IsModal(*frmAbout));
            probe::Click(Form1->ConvertBTN);
            EXPECT_EQ(probe::TextOf(Form1->EditBox), "attack");
        }
        probe::Click(frmAbout->CloseBTN);
    }));
}

class QtAboutLinksTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    }
    void TearDown() override { RemoveHandlers(); }

    static void RemoveHandlers()
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    UrlRecorder recorder;
};

TEST_F(QtAboutLinksTest, WebLinkHandsExactlyTheWebAddress)
{
    ClickLinksInOpenAboutWindow({&frmAbout->Label5});
    EXPECT_EQ(recorder.opened, QStringList{settings::WebAddress});
}

TEST_F(QtAboutLinksTest, MailLinkHandsMailtoAndTheMailAddress)
{
    ClickLinksInOpenAboutWindow({&frmAbout->Label1});
    EXPECT_EQ(recorder.opened, QStringList{QStringLiteral("mailto:") + settings::MailAddress});
}

TEST_F(QtAboutLinksTest, ExecuteFileReturnsWhatTheShellReports)
{
    EXPECT_GT(frmAbout->ExecuteFile(settings::WebAddress, "", "", fw::ShowNormal), 32);
    RemoveHandlers();  // now nothing opens addresses: the offscreen platform has no desktop
    EXPECT_LE(frmAbout->ExecuteFile(settings::WebAddress, "", "", fw::ShowNormal), 32);
    EXPECT_LE(frmAbout->ExecuteFile("not an address", "", "", fw::ShowNormal), 32);
}

TEST(QtAboutShellFailureTest, ALinkThatCannotOpenIsReportedNowhere)
{
    ClickLinksInOpenAboutWindow({&frmAbout->Label5, &frmAbout->Label1});
}

}  // namespace
