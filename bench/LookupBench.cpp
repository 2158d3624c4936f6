// Lookups each way over every entry of the table; Id2Str and Str2Id, which add
// writing the result into the edit box; and Convert as a click runs it; on
// the real Qt widgets (offscreen). Id2Str runs only over entries with an order
// string: for the others it would open its box and wait for a person.

#include "Application.h"
#include "MainForm.h"
#include "TextFunctions.h"
#include "uAbout.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Entry {
    std::string id;
    std::string str;
};

std::vector<Entry> EntriesWithStrings()
{
    std::vector<Entry> entries;
    for (int k = 1; k <= TForm1::OrderCount; ++k) {
        if (Form1->OrderStrs[k] != "-")
            entries.push_back({fw::IntToStr(Form1->OrderIds[k]), Form1->OrderStrs[k]});
    }
    return entries;
}

void BM_LookupStringOfId(benchmark::State& state)
{
    int k = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Form1->StringOfId(Form1->OrderIds[k]));
        k = k % TForm1::OrderCount + 1;
    }
}
BENCHMARK(BM_LookupStringOfId);

void BM_LookupIdOfString(benchmark::State& state)
{
    int k = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Form1->IdOfString(Form1->OrderStrs[k]));
        k = k % TForm1::OrderCount + 1;
    }
}
BENCHMARK(BM_LookupIdOfString);

void BM_Id2Str(benchmark::State& state)
{
    const std::vector<Entry> entries = EntriesWithStrings();
    std::size_t i = 0;
    for (auto _ : state) {
        Form1->Id2Str(entries[i].id);
        i = (i + 1) % entries.size();
    }
}
BENCHMARK(BM_Id2Str);

void BM_Str2Id(benchmark::State& state)
{
    const std::vector<Entry> entries = EntriesWithStrings();
    std::size_t i = 0;
    for (auto _ : state) {
        Form1->Str2Id(entries[i].str);
        i = (i + 1) % entries.size();
    }
}
BENCHMARK(BM_Str2Id);

void BM_ConvertBTNClick(benchmark::State& state)
{
    for (auto _ : state) {
        Form1->EditBox.SetText("ATTACK");
        Form1->ConvertBTNClick(&Form1->ConvertBTN);
    }
}
BENCHMARK(BM_ConvertBTNClick);

}  // namespace

int main(int argc, char** argv)
{
    fw::Application->Initialize();
    fw::Application->SetTitle("Halvex");
    fw::Application->CreateForm(Form1);
    fw::Application->CreateForm(frmAbout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
