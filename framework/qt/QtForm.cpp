#include "QtBackend.h"

#include "../Application.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

namespace fw {
namespace {

Qt::WindowFlags FlagsFor(TBorderIcons icons)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons.SystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons.Minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons.Maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

FormWidget::FormWidget(TForm& form) : form_(form) {}

void FormWidget::keyPressEvent(QKeyEvent* event)
{
    // Enter reaches the form when the focused control does not use it: it
    // clicks the focused button, or else the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* target = qobject_cast<QPushButton*>(focusWidget());
        if (!target)
            target = defaultButton_;
        if (target && target->isEnabled()) {
            target->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    if (Application->MainForm() == &form_)
        QCoreApplication::quit();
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
    QWidget& window = *impl_->window;
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(width, height);
    else
        window.resize(width, height);
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    QWidget& window = *impl_->window;
    if (style == TBorderStyle::Single)
        window.setFixedSize(window.size());
    else
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    impl_->window->setWindowFlags(FlagsFor(icons));
}

void TForm::SetPosition(TPosition position)
{
    impl_->position = position;
}

void TForm::SetColor(TColor color)
{
    QWidget& window = *impl_->window;
    QPalette palette = window.palette();
    switch (color) {
    case TColor::BtnFace:
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        break;
    }
    window.setPalette(palette);
}

void TForm::SetFont(const TFont& font)
{
    QFont qfont(ToQt(font.Name));
    qfont.setPixelSize(font.Height);
    // Where the face is missing, the closest sans-serif stands in.
    qfont.setStyleHint(QFont::SansSerif);
    impl_->window->setFont(qfont);
}

void TForm::SetIcon(std::string_view name)
{
    impl_->window->setWindowIcon(QIcon(QStringLiteral(":/icons/%1.ico").arg(QLatin1String(name.data(), static_cast<qsizetype>(name.size())))));
}

void TForm::Show()
{
    QWidget& window = *impl_->window;
    if (impl_->position == TPosition::ScreenCenter) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        window.move(screen.center() - QPoint(window.width() / 2, window.height() / 2));
    }
    window.show();
    // Like a dialog, the form starts with its first control in tab order.
    if (!window.focusWidget()) {
        const std::vector<QWidget*> order = InTabOrder(*impl_);
        if (!order.empty())
            order.front()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

QWidget* QtWidget(const TForm& form)
{
    return BackendAccess::Of(form).window.get();
}

}  // namespace fw
