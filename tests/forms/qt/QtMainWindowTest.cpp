// What only the Qt backend can show: window flags, font, icon, palette.

#include "MainForm.h"
#include "Probe.h"
#include "Dialogs.h"
#include "qt/QtBackend.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>

namespace {

QWidget& Window()
{
    return *fw::QtWidget(*Form1);
}

TEST(QtMainWindowTest, HasAFixedBorderWithMinimizeButNoMaximize)
{
    const Qt::WindowFlags flags = Window().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Window().minimumSize(), QSize(271, 69));
    EXPECT_EQ(Window().maximumSize(), QSize(271, 69));
}

TEST(QtMainWindowTest, AsksForTahomaAtElevenPixels)
{
    const QFont font = Window().font();
    EXPECT_EQ(font.family(), "Tahoma");
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(fw::QtWidget(Form1->CopyBTN)->font().pixelSize(), 11);
}

TEST(QtMainWindowTest, ShowsTheThirtyTwoPixelIconOnButtonFace)
{
    EXPECT_TRUE(Window().windowIcon().availableSizes().contains(QSize(32, 32)));
    const QPalette palette = Window().palette();
    EXPECT_EQ(palette.color(QPalette::Window), palette.color(QPalette::Button));
}

TEST(QtMainWindowTest, ConvertIsTheDefaultButtonAndTheBoxHasNoLengthLimit)
{
    EXPECT_TRUE(static_cast<QPushButton*>(fw::QtWidget(Form1->ConvertBTN))->isDefault());
    EXPECT_EQ(static_cast<QLineEdit*>(fw::QtWidget(Form1->EditBox))->maxLength(), std::numeric_limits<int>::max());
}

TEST(QtMainWindowTest, BoxesShowMarkupAsPlainText)
{
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&format] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        box->buttons().front()->click();
    });
    fw::ShowMessage("<b>attack</b>");
    probe::ShowAndActivate(*Form1);
    EXPECT_EQ(format, Qt::PlainText);
}

}  // namespace
