#include "QtBackend.h"

#include "../Application.h"
#include "../BoxText.h"
#include "../Dialogs.h"

#include <QMessageBox>

namespace fw {

void ShowBox(BoxKind kind, const std::string& text)
{
    const auto icon = kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, ToQt(Application->Title()), ToQt(BoxDisplayText(text)), QMessageBox::NoButton);
    // The text may quote what the user typed: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

void ShowMessage(const std::string& text)
{
    ShowBox(BoxKind::Information, text);
}

}  // namespace fw
