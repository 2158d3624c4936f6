#include "QtBackend.h"

#include "../Application.h"
#include "../BoxText.h"
#include "../Dialogs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QResizeEvent>
#include <QSpacerItem>

namespace fw {
namespace {

// Title bars centre the caption between the window icon and their buttons,
// and clip it where it meets them: Qt's own on Wayland, a window manager's on
// X11. A box as narrow as its text alone shows "Halve…".
constexpr int TitleBarButtonsWidth = 80;  // pixels on each side of the caption
constexpr int TitleBarFontPixels = 14;

// A message box sizes itself to its text alone; a spacer in its grid makes it
// at least as wide as its caption needs.
void WidenForCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont font = box.font();
    font.setPixelSize(TitleBarFontPixels);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 2 * TitleBarButtonsWidth;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A message box fixes its size whenever it lays itself out; on Wayland that
// size is then held as for the forms.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (OnWayland() && !SizedByCompositor(*this)
            && (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)) {
            fixedSize_ = size();
            SetFixedWindowSize(*this, fixedSize_);
        }
        return handled;
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QMessageBox::resizeEvent(event);
        KeepFixedWindowSize(*this, fixedSize_);
    }

private:
    QSize fixedSize_;
};

}  // namespace

void ShowBox(BoxKind kind, const std::string& text)
{
    const auto icon = kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    MessageBox box(icon, ToQt(Application->Title()), ToQt(BoxDisplayText(text)), QMessageBox::NoButton);
    // The text may quote what the user typed: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    WidenForCaption(box);
    box.exec();
}

void ShowMessage(const std::string& text)
{
    ShowBox(BoxKind::Information, text);
}

}  // namespace fw
