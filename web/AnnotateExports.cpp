// What the page's annotator calls: the scan of halvex-orders --annotate, fed
// one chunk of the file at a time. Each call gives back that chunk's part of
// the annotated copy; the page keeps the parts, so memory here stays flat.

#include "Annotator.h"
#include "PageExchange.h"
#include "Syntax.h"

#include <emscripten/em_macros.h>

#include <memory>
#include <string>

using fw::JsValue;

namespace {

class PageAnnotation : public mapscript::AnnotatedText {
public:
    explicit PageAnnotation(const std::string& fileName) : annotator_(mapscript::SyntaxOfFileName(fileName), *this) {}

    // The page's Uint8Array, copied into this module's memory in one go.
    void Feed(const JsValue& bytes)
    {
        chunk_.resize(bytes["length"].As<std::size_t>());
        JsValue::Bytes(chunk_.data(), chunk_.size()).Call<void>("set", bytes);
        part_.clear();
        annotator_.Feed(std::string_view(chunk_.data(), chunk_.size()));
    }

    void Finish()
    {
        part_.clear();
        annotator_.Finish();
        chunk_ = std::string();
    }

    // A view into this module's memory, valid until the next call: the page
    // copies it at once.
    JsValue Part() const
    {
        return JsValue::Bytes(part_.data(), part_.size());
    }

    const mapscript::Annotator& Annotator() const { return annotator_; }

private:
    void Copy(std::string_view bytes) override { part_.append(bytes); }
    void Comment(std::string_view comment) override { part_.append(comment); }

    std::string chunk_;
    std::string part_;
    mapscript::Annotator annotator_;
};

// The page annotates one file at a time; a new one replaces the one before.
std::unique_ptr<PageAnnotation> annotation;

}  // namespace

extern "C" {

// The argument: the file's name, which gives the syntax.
EMSCRIPTEN_KEEPALIVE void halvex_annotate_start()
{
    annotation = std::make_unique<PageAnnotation>(web::PageArgument().As<std::string>());
}

// The argument: the next chunk's bytes. The result: its part of the copy.
EMSCRIPTEN_KEEPALIVE void halvex_annotate_feed()
{
    annotation->Feed(web::PageArgument());
    web::SetPageResult(annotation->Part());
}

// The result: {part, tooFull}, tooFull what to tell of the lines left without
// their comment, empty when none.
EMSCRIPTEN_KEEPALIVE void halvex_annotate_finish()
{
    annotation->Finish();
    JsValue result = JsValue::Object();
    result.Set("part", annotation->Part());
    result.Set("tooFull", annotation->Annotator().TooFullReport());
    web::SetPageResult(result);
}

}  // extern "C"
