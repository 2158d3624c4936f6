/*
 * Implements the edit, button and label controls as thin covers over Qt widgets that are children
 * of the form's window. Each constructor makes its widget, then the TControl base enters the
 * control in the owner's list, from which the tab chain is worked out. Setters go straight to the
 * widget, while clicks come back through Application->Dispatch with the control as sender. A
 * control reaches into its owner's Impl when it is destroyed, so the form must outlive it.
 */
#include "QtBackend.h"

#include "../Application.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <limits>

namespace fw {
namespace {

// QLabel has no click of its own.
class ClickableLabel : public QLabel {
public:
    explicit ClickableLabel(QWidget* parent) : QLabel(parent) {}

    // Empty until someone sets it, so the release handler tests it before the call.
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The widget under the press gets the release too, even outside its bounds; the rect()
        // test drops a press that was dragged off the label.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked)
            clicked();
        QLabel::mouseReleaseEvent(event);
    }
};

template <class Widget>
std::unique_ptr<TControl::Impl> MakeControl(TForm& owner)
{
    auto* widget = new Widget(QtWidget(owner));
    return std::make_unique<TControl::Impl>(TControl::Impl{owner, widget});
}

// The cast is unchecked: Widget must be the type given to MakeControl in the constructor or a base
// of it, as when labels are reached as QLabel.
template <class Widget>
Widget& WidgetOf(const TControl& control)
{
    return static_cast<Widget&>(*QtWidget(control));
}

}  // namespace

std::vector<QWidget*> TabChain(const TForm::Impl& form)
{
    std::vector<QWidget*> widgets;
    for (const TControl* control : InTabOrder(form.controls))
        widgets.push_back(QtWidget(*control));
    return widgets;
}

TControl::TControl(std::unique_ptr<Impl> impl) : impl_(std::move(impl))
{
    BackendAccess::Of(impl_->owner).controls.push_back(this);
}

TControl::~TControl()
{
    auto& controls = BackendAccess::Of(impl_->owner).controls;
    // Leaves the list first, so that a later TabChain never meets a dead control. Deleting the
    // widget also takes it off its parent, so the window does not delete it again.
    controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
    delete impl_->widget;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    impl_->widget->setGeometry(left, top, width, height);
}

// Relinks the whole chain in pairs, since one new number can move a control anywhere in it:
// widgets A, B, C give setTabOrder(A, B), then (B, C). With fewer than two there is nothing to
// link.
void TControl::SetTabOrder(int order)
{
    tabOrder_ = order;
    const std::vector<QWidget*> widgets = TabChain(BackendAccess::Of(impl_->owner));
    for (std::size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

QWidget* QtWidget(const TControl& control)
{
    return BackendAccess::Of(control).widget;
}

TEdit::TEdit(TForm& owner) : TControl(MakeControl<QLineEdit>(owner))
{
    // Qt's default limit would cut long pastes; the box takes any length.
    WidgetOf<QLineEdit>(*this).setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const
{
    return FromQt(WidgetOf<QLineEdit>(*this).text());
}

void TEdit::SetText(const std::string& text)
{
    WidgetOf<QLineEdit>(*this).setText(ToQt(text));
}

void TEdit::SetAccessibleName(const std::string& name)
{
    WidgetOf<QLineEdit>(*this).setAccessibleName(ToQt(name));
}

void TEdit::SetFocus()
{
    WidgetOf<QLineEdit>(*this).setFocus(Qt::OtherFocusReason);
}

void TEdit::SelectAll()
{
    WidgetOf<QLineEdit>(*this).selectAll();
}

void TEdit::CopyToClipboard()
{
    WidgetOf<QLineEdit>(*this).copy();
}

TButton::TButton(TForm& owner) : TControl(MakeControl<QPushButton>(owner))
{
    // OnClick is read at each click, so a handler set after construction still counts. The
    // connection ends when ~TControl deletes the button.
    QObject::connect(&WidgetOf<QPushButton>(*this), &QPushButton::clicked, [this] {
        Application->Dispatch(OnClick, this);
    });
}

void TButton::SetCaption(const std::string& caption)
{
    WidgetOf<QPushButton>(*this).setText(ToQt(caption));
}

void TButton::SetDefault(bool isDefault)
{
    auto& button = WidgetOf<QPushButton>(*this);
    button.setDefault(isDefault);
    auto& window = static_cast<FormWidget&>(*QtWidget(BackendAccess::Of(*this).owner));
    // The window holds one default button, and the latest to ask for it wins. Clearing a button
    // that has since been replaced leaves the newer one in place.
    if (isDefault)
        window.SetDefaultButton(&button);
    else if (window.DefaultButton() == &button)
        window.SetDefaultButton(nullptr);
}

void TButton::SetCancel(bool isCancel)
{
    auto& button = WidgetOf<QPushButton>(*this);
    auto& window = static_cast<FormWidget&>(*QtWidget(BackendAccess::Of(*this).owner));
    if (isCancel)
        window.SetCancelButton(&button);
    else if (window.CancelButton() == &button)
        window.SetCancelButton(nullptr);
}

TLabel::TLabel(TForm& owner) : TControl(MakeControl<ClickableLabel>(owner))
{
    auto& label = WidgetOf<ClickableLabel>(*this);
    label.setTextFormat(Qt::PlainText);
    label.setAutoFillBackground(true);  // labels are opaque unless made transparent
    label.clicked = [this] { Application->Dispatch(OnClick, this); };
}

void TLabel::SetCaption(const std::string& caption)
{
    WidgetOf<QLabel>(*this).setText(ToQt(caption));
}

void TLabel::SetFont(const TFont& font)
{
    auto& label = WidgetOf<QLabel>(*this);
    label.setFont(QtFont(font));
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QtColor(font.Color, palette));
    label.setPalette(palette);
}

void TLabel::SetTransparent(bool transparent)
{
    WidgetOf<QLabel>(*this).setAutoFillBackground(!transparent);
}

}  // namespace fw
