#include "../Probe.h"

#include "qt/QtBackend.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace probe {
namespace {

QLineEdit& LineEdit(const fw::TEdit& edit)
{
    return static_cast<QLineEdit&>(*fw::QtWidget(edit));
}

BoxIcon IconOf(const QMessageBox& box)
{
    switch (box.icon()) {
    case QMessageBox::NoIcon: return BoxIcon::None;
    case QMessageBox::Critical: return BoxIcon::Stop;
    default: return BoxIcon::Other;
    }
}

SeenBox Read(const QMessageBox& box)
{
    SeenBox seen;
    seen.caption = fw::FromQt(box.windowTitle());
    seen.text = fw::FromQt(box.text());
    seen.icon = IconOf(box);
    for (const QAbstractButton* button : box.buttons())
        seen.buttons.push_back(fw::FromQt(button->text()));
    seen.modal = box.isModal();
    const QPoint offCentre = box.frameGeometry().center() - box.screen()->availableGeometry().center();
    seen.centredOnScreen = offCentre.manhattanLength() <= 2;
    return seen;
}

}  // namespace

void ShowAndActivate(fw::TForm& form)
{
    form.Show();
    QWidget* window = fw::QtWidget(form);
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("the form's window never became active");
}

std::string CaptionOf(const fw::TForm& form)
{
    return fw::FromQt(fw::QtWidget(form)->windowTitle());
}

Bounds ClientSizeOf(const fw::TForm& form)
{
    const QSize size = fw::QtWidget(form)->size();
    return {0, 0, size.width(), size.height()};
}

Bounds BoundsOf(const fw::TControl& control)
{
    const QRect r = fw::QtWidget(control)->geometry();
    return {r.left(), r.top(), r.width(), r.height()};
}

std::string CaptionOf(const fw::TButton& button)
{
    return fw::FromQt(static_cast<QPushButton&>(*fw::QtWidget(button)).text());
}

void EnterText(fw::TEdit& edit, const std::string& text)
{
    LineEdit(edit).setText(fw::ToQt(text));
}

void TypeKeys(fw::TEdit& edit, const std::string& text)
{
    QTest::keyClicks(&LineEdit(edit), QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

std::string TextOf(const fw::TEdit& edit)
{
    return fw::FromQt(LineEdit(edit).text());
}

void Select(fw::TEdit& edit, int start, int length)
{
    LineEdit(edit).setSelection(start, length);
}

std::string SelectedText(const fw::TEdit& edit)
{
    return fw::FromQt(LineEdit(edit).selectedText());
}

void Focus(fw::TControl& control)
{
    fw::QtWidget(control)->setFocus(Qt::OtherFocusReason);
}

bool HasFocus(const fw::TControl& control)
{
    return QApplication::focusWidget() == fw::QtWidget(control);
}

void Click(fw::TButton& button)
{
    QTest::mouseClick(fw::QtWidget(button), Qt::LeftButton);
}

void PressEnter()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void PressTab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

std::string ClipboardText()
{
    return fw::FromQt(QGuiApplication::clipboard()->text());
}

void SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(fw::ToQt(text));
}

std::vector<SeenBox> WithBoxes(const std::function<void()>& action)
{
    std::vector<SeenBox> seen;
    // The boxes run their own modal loops, in which this timer keeps firing.
    QTimer watcher;
    watcher.setInterval(1);
    QObject::connect(&watcher, &QTimer::timeout, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->buttons().isEmpty())
            return;
        seen.push_back(Read(*box));
        box->buttons().front()->click();
    });
    QWidget* const active = QApplication::activeWindow();
    watcher.start();
    action();
    watcher.stop();
    // A desktop hands activation back to the window under a closed box; the
    // offscreen platform leaves that to us.
    if (active && QApplication::activeWindow() != active) {
        active->activateWindow();
        if (!QTest::qWaitForWindowActive(active))
            qFatal("the window under a box never became active again");
    }
    return seen;
}

}  // namespace probe
