/*
 * Runs forms as top-level Qt windows: their frame and size, keys, showing and closing. The border
 * setters record their value in the form's Impl and ApplyFrame rebuilds the frame from all of
 * them, so they can come in any order. ShowModal waits in a nested event loop whose address sits
 * in the Impl, and closeEvent ends that loop through it, whether the title bar or Close began the
 * closing. Closing the main form quits the application instead.
 */
#include "QtBackend.h"

#include "../Application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

namespace fw {
namespace {

// CustomizeWindowHint drops Qt's default title bar buttons, so only those named here are asked
// for. With the Minimize and Maximize icons but a border that is not sizeable, only the minimise
// button is added.
Qt::WindowFlags FlagsFor(TBorderStyle style, TBorderIcons icons)
{
    if (style == TBorderStyle::ToolWindow)
        return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons.SystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons.Minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons.Maximize && style == TBorderStyle::Sizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// Border style and border icons together decide the frame and whether it
// can be resized.
void ApplyFrame(TForm::Impl& form)
{
    FormWidget& window = *form.window;
    // Qt hides a window when its flags change, so a form already on screen has to be shown again
    // after this.
    window.setWindowFlags(FlagsFor(form.borderStyle, form.borderIcons));
    if (form.borderStyle == TBorderStyle::Sizeable) {
        window.SetFixedClientSize({});
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        window.SetFixedClientSize(window.size());
        SetFixedWindowSize(window, window.size());
    }
}

// Centres the whole window, frame included. A frame is known only once the
// window is shown, so one already on screen stands in for it, as in Qt's own
// dialogs.
void CentreOnScreen(QWidget& window)
{
    // Before the first showing both sizes are equal and the difference is zero.
    QSize frame = window.frameGeometry().size() - window.size();
    if (frame.isNull()) {
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (other != &window && other->isVisible() && !other->isModal()) {
                frame = other->frameGeometry().size() - other->size();
                break;
            }
        }
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize outer = window.size() + frame;
    // move() places the frame's corner, not the client area's. On a 1920 by 1040 area at 0, 0, a
    // 400 by 300 window with an 8 by 38 frame measures 408 by 338 and goes to 756, 351.
    window.move(screen.x() + (screen.width() - outer.width()) / 2, screen.y() + (screen.height() - outer.height()) / 2);
}

}  // namespace

FormWidget::FormWidget(TForm& form) : form_(form) {}

void FormWidget::keyPressEvent(QKeyEvent* event)
{
    // Enter reaches the form when the focused control does not use it: it
    // clicks the focused button, or else the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The cast gives null when the focus is on something other than a push button, or nowhere.
        // A focused button that is disabled does not fall back to the default one.
        auto* target = qobject_cast<QPushButton*>(focusWidget());
        if (!target)
            target = defaultButton_;
        if (target && target->isEnabled()) {
            target->click();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape && cancelButton_ && cancelButton_->isEnabled()) {
        cancelButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    KeepFixedWindowSize(*this, fixedSize_);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    TForm::Impl& form = BackendAccess::Of(form_);
    if (Application->MainForm() == &form_) {
        QCoreApplication::quit();
    } else if (form.modalLoop) {
        // A result set before the close is kept; only a close without one becomes Cancel.
        if (form.modalResult == TModalResult::None)
            form.modalResult = TModalResult::Cancel;
        form.modalLoop->quit();
    }
    QWidget::closeEvent(event);
}

TForm::TForm() : impl_(std::make_unique<Impl>())
{
    impl_->window = std::make_unique<FormWidget>(*this);
}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption)
{
    impl_->window->setWindowTitle(ToQt(caption));
}

void TForm::SetClientSize(int width, int height)
{
    FormWidget& window = *impl_->window;
    // An earlier fixed size must go first: its limits would clamp the resize, and resizeEvent
    // would put the old size back. ApplyFrame then takes the new size as the one to hold.
    window.SetFixedClientSize({});
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(width, height);
    ApplyFrame(*impl_);
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    impl_->borderStyle = style;
    ApplyFrame(*impl_);
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    impl_->borderIcons = icons;
    ApplyFrame(*impl_);
}

void TForm::SetPosition(TPosition position)
{
    impl_->position = position;
}

void TForm::SetColor(TColor color)
{
    QWidget& window = *impl_->window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QtColor(color, palette));
    window.setPalette(palette);
}

void TForm::SetFont(const TFont& font)
{
    impl_->window->setFont(QtFont(font));
}

void TForm::SetIcon(std::string_view name)
{
    // The name "main" gives ":/icons/main.ico" in the Qt resources. The length is passed along
    // because a string_view need not end in a NUL.
    impl_->window->setWindowIcon(QIcon(QStringLiteral(":/icons/%1.ico").arg(QLatin1String(name.data(), static_cast<qsizetype>(name.size())))));
}

void TForm::Show()
{
    QWidget& window = *impl_->window;
    if (impl_->position == TPosition::ScreenCenter)
        CentreOnScreen(window);
    window.show();
    // Like a dialog, the form starts with its first control in tab order.
    if (!window.focusWidget()) {
        const std::vector<QWidget*> order = TabChain(*impl_);
        if (!order.empty())
            order.front()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

TModalResult TForm::ShowModal()
{
    QWidget& window = *impl_->window;
    // Window managers keep a modal window above the window it belongs to.
    if (const TForm* main = Application->MainForm(); main && main != this) {
        // Asking for the id creates the native window; until then windowHandle() is null.
        window.winId();
        window.windowHandle()->setTransientParent(QtWidget(*main)->windowHandle());
    }
    // Set while the window is still hidden, since Qt ignores a change of modality on a visible one
    // until it is shown again.
    window.setWindowModality(Qt::ApplicationModal);
    // Clears what an earlier showing left, which closeEvent would otherwise keep as the answer.
    impl_->modalResult = TModalResult::None;
    QEventLoop loop;
    // The loop lives in this stack frame, so the pointer is cleared as soon as exec returns. A set
    // pointer is how closeEvent tells a modal showing.
    impl_->modalLoop = &loop;
    Show();
    loop.exec(QEventLoop::DialogExec);
    impl_->modalLoop = nullptr;
    window.setWindowModality(Qt::NonModal);
    return impl_->modalResult;
}

void TForm::Close()
{
    impl_->window->close();
}

QWidget* QtWidget(const TForm& form)
{
    return BackendAccess::Of(form).window.get();
}

}  // namespace fw
