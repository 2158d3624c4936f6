// The didOpen of an 11.4 MB JASS script read by the JSON readers the
// language server could use: nlohmann's parser building its tree, and its
// SAX reader that only moves the strings out, over the body's bytes in one
// buffer; RapidJSON's SAX reader in place, validating UTF-8, with SSE2; and
// the server's own ParseBody, which builds the tree. Each reads a fresh copy
// of the body, made with the clock stopped, as the server has it fresh.

#include "JsonMessage.h"

#if defined(__SSE2__)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/reader.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lsp::Json;

// lsp_bench.py's kinds of line, strings with quotes among them, as many
// times as make 11.4 MB.
std::string Body()
{
    const std::string block =
        "function Trig_Generated_00042_Actions takes nothing returns nothing\n"
        "    local unit u = GetTriggerUnit()\n"
        "    if ( GetIssuedOrderId() == 851983 ) then\n"
        "        set udg_Count = ( udg_Count + 1 )\n"
        "    endif\n"
        "    // Cast the spell 415 times at 851983\n"
        "    call DisplayTextToForce(GetPlayersAll(), \"Wave 12 begins: 851983\")\n"
        "    call SetUnitPositionLoc(u, GetRectCenter(gg_rct_Region_042))\n"
        "    set udg_Real[i] = udg_Real[i] + 415.20\n"
        "    call IssueImmediateOrderById(u, 852600)\n"
        "endfunction\n"
        "\n";
    std::string text;
    while (text.size() < 11400000)
        text += block;
    return Json{{"jsonrpc", "2.0"},
                {"method", "textDocument/didOpen"},
                {"params", {{"textDocument", {{"uri", "file:///bench/war3map.j"}, {"languageId", "jass"}, {"version", 1}, {"text", text}}}}}}
        .dump();
}

const std::string& TheBody()
{
    static const std::string body = Body();
    return body;
}

class MovedStrings : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t& value) override { return Keep(value); }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool key(string_t& name) override { return Keep(name); }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override { return false; }

    std::string longest;

private:
    bool Keep(string_t& value)
    {
        if (value.size() > longest.size())
            longest = std::move(value);
        return true;
    }
};

struct LongestString : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, LongestString> {
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        if (length > longest.size())
            longest = std::string_view(text, length);
        return true;
    }
    std::string_view longest;
};

void BM_NlohmannTree(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string body = TheBody();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Json::parse(body));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheBody().size()));
}

void BM_NlohmannSax(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string body = TheBody();
        MovedStrings sax;
        state.ResumeTiming();
        benchmark::DoNotOptimize(Json::sax_parse(body, &sax));
        benchmark::DoNotOptimize(sax.longest.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheBody().size()));
}

void BM_RapidJsonInPlace(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::string body = TheBody();
        LongestString handler;
        state.ResumeTiming();
        rapidjson::Reader reader;
        rapidjson::InsituStringStream stream(body.data());
        benchmark::DoNotOptimize(
            reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag>(stream, handler));
        benchmark::DoNotOptimize(handler.longest.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheBody().size()));
}

void BM_ServerParseBody(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        lsp::MessageBody body;
        body.Expect(TheBody().size());
        body.Append(TheBody());
        state.ResumeTiming();
        benchmark::DoNotOptimize(lsp::ParseBody(body));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheBody().size()));
}

// Five runs of each, with their minimum and maximum beside the median.
void Spread(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

}  // namespace

BENCHMARK(BM_NlohmannTree)->Apply(Spread);
BENCHMARK(BM_NlohmannSax)->Apply(Spread);
BENCHMARK(BM_RapidJsonInPlace)->Apply(Spread);
BENCHMARK(BM_ServerParseBody)->Apply(Spread);

BENCHMARK_MAIN();
