#pragma once

// What the Qt backend's files share, and what Qt-side tests may reach.

#include "../Controls.h"
#include "../Forms.h"
#include "../Graphics.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QEventLoop;
class QPushButton;

namespace fw {

class FormWidget;

struct TForm::Impl {
    std::unique_ptr<FormWidget> window;
    std::vector<TControl*> controls;  // in creation order
    TPosition position = TPosition::Designed;
    TBorderStyle borderStyle = TBorderStyle::Sizeable;
    TBorderIcons borderIcons;
    QEventLoop* modalLoop = nullptr;  // while ShowModal runs
    TModalResult modalResult = TModalResult::None;
};

struct TControl::Impl {
    TForm& owner;
    QWidget* widget;  // a child of the owner's window, deleted with the control
};

struct BackendAccess {
    static TForm::Impl& Of(const TForm& form) { return *form.impl_; }
    static TControl::Impl& Of(const TControl& control) { return *control.impl_; }
};

// The top-level window behind a TForm.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& form);

    QPushButton* DefaultButton() const { return defaultButton_; }
    void SetDefaultButton(QPushButton* button) { defaultButton_ = button; }
    QPushButton* CancelButton() const { return cancelButton_; }
    void SetCancelButton(QPushButton* button) { cancelButton_ = button; }

    // The size a fixed-size form keeps; invalid for a sizeable one.
    void SetFixedClientSize(QSize size) { fixedSize_ = size; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TForm& form_;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QSize fixedSize_;
};

// Fixed-size top-level windows. A Wayland compositor may maximise any window,
// and a maximised window that keeps another size is disconnected; Qt holds a
// window to its maximum size even then. So on Wayland the size is held by
// KeepFixedWindowSize, called on each resize, and only while the window is
// neither maximised nor full screen; its contents keep their places either way.
bool OnWayland();
bool SizedByCompositor(const QWidget& window);  // maximised or full screen
void SetFixedWindowSize(QWidget& window, QSize size);
void KeepFixedWindowSize(QWidget& window, QSize size);

// The widgets of the form's controls that have a tab order, in that order.
std::vector<QWidget*> TabChain(const TForm::Impl& form);

enum class BoxKind { Information, Error };

// A modal box captioned with the application title, with one "OK" button.
void ShowBox(BoxKind kind, const std::string& text);

QWidget* QtWidget(const TForm& form);
QWidget* QtWidget(const TControl& control);

QColor QtColor(TColor color, const QPalette& palette);
QFont QtFont(const TFont& font);

// Text crosses into Qt as UTF-8, byte for byte, embedded NULs included.
inline QString ToQt(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace fw
