#include "HeadlessBackend.h"

#include "../Application.h"
#include "../BoxText.h"
#include "../Dialogs.h"
#include "../Shell.h"
#include "../XPManifest.h"

#include <utility>

namespace fw {
namespace {

std::vector<ShownBox>& Boxes()
{
    static std::vector<ShownBox> boxes;
    return boxes;
}

}  // namespace

std::vector<ShownBox> TakeShownBoxes()
{
    return std::exchange(Boxes(), {});
}

struct TApplication::Impl {};

TApplication::TApplication() : impl_(std::make_unique<Impl>()) {}
TApplication::~TApplication() = default;
void TApplication::Initialize() {}

int TApplication::Run()
{
    forms_.clear();
    return 0;
}

void TApplication::ShowException(const std::string& message)
{
    Boxes().push_back({.error = true, .text = ErrorBoxText(message)});
}

void ShowMessage(const std::string& text)
{
    Boxes().push_back({.error = false, .text = text});
}

TForm::TForm() : impl_(std::make_unique<Impl>()) {}
TForm::~TForm() = default;
void TForm::SetCaption(const std::string&) {}
void TForm::SetClientSize(int, int) {}
void TForm::SetBorderStyle(TBorderStyle) {}
void TForm::SetBorderIcons(TBorderIcons) {}
void TForm::SetPosition(TPosition) {}
void TForm::SetColor(TColor) {}
void TForm::SetFont(const TFont&) {}
void TForm::SetIcon(std::string_view) {}
void TForm::Show() {}
TModalResult TForm::ShowModal() { return TModalResult::Cancel; }
void TForm::Close() {}

TControl::TControl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TControl::~TControl() = default;
void TControl::SetBounds(int, int, int, int) {}
void TControl::SetTabOrder(int order) { tabOrder_ = order; }

TEdit::TEdit(TForm& owner) : TControl(std::make_unique<Impl>(owner)) {}
std::string TEdit::Text() const { return BackendAccess::Of(*this).text; }
void TEdit::SetText(const std::string& text) { BackendAccess::Of(*this).text = text; }
void TEdit::SetAccessibleName(const std::string&) {}
void TEdit::SetFocus() {}
void TEdit::SelectAll() {}
void TEdit::CopyToClipboard() {}

TButton::TButton(TForm& owner) : TControl(std::make_unique<Impl>(owner)) {}
void TButton::SetCaption(const std::string&) {}
void TButton::SetDefault(bool) {}
void TButton::SetCancel(bool) {}

TLabel::TLabel(TForm& owner) : TControl(std::make_unique<Impl>(owner)) {}
void TLabel::SetCaption(const std::string&) {}
void TLabel::SetFont(const TFont&) {}
void TLabel::SetTransparent(bool) {}

TXPManifest::TXPManifest(TForm&) {}

int ShellExecuteFile(const TForm*, const std::string&, const std::string&, const std::string&, int)
{
    return ShellNoAssociation;
}

}  // namespace fw
