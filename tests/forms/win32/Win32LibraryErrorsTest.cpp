// The standard library's own errors, thrown by the backend's replacements for
// libstdc++'s, still end the handler and reach the error box with their text.

#include "Application.h"
#include "BoxText.h"
#include "Probe.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::vector<probe::SeenBox> Dispatched(const std::function<void()>& failing)
{
    return probe::WithBoxes([&] { fw::Application->Dispatch([&](fw::TObject*) { failing(); }, nullptr); });
}

TEST(Win32LibraryErrorsTest, ErrorsWithATextReachTheErrorBoxWithThatText)
{
    struct Case {
        const char* what;
        std::function<void()> failing;
        std::string text;
    };
    const std::string abc = "abc";
    const std::vector<int> none;
    const Case cases[] = {
        {"substr past the end", [&] { (void)abc.substr(5); },
         "basic_string::substr: __pos (which is 5) > this->size() (which is 3)"},
        {"vector::at past the end", [&] { (void)none.at(1); },
         "vector::_M_range_check: __n (which is 1) >= this->size() (which is 0)"},
        {"string past its largest size", [&] { std::string().reserve(std::string().max_size() + 1); },
         "basic_string::_M_create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<probe::SeenBox> boxes = Dispatched(c.failing);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes.front().icon, probe::BoxIcon::Stop);
        EXPECT_EQ(boxes.front().text, fw::BoxDisplayText(fw::ErrorBoxText(c.text)));
    }
}

TEST(Win32LibraryErrorsTest, AnAllocationTooLargeIsStillBadAlloc)
{
    std::allocator<int> allocator;
    volatile std::size_t tooMany = std::allocator_traits<std::allocator<int>>::max_size(allocator) + 1;
    EXPECT_THROW((void)allocator.allocate(tooMany), std::bad_alloc);
}

}  // namespace
