#include "MainForm.h"

#include "OrderData.h"

static_assert(TForm1::OrderCount == orders::OrderCount);

void TForm1::FormCreate(fw::TObject*)
{
    for (int k = 1; k <= OrderCount; ++k) {
        OrderIds[k] = orders::Orders[k - 1].id;
        OrderStrs[k] = orders::Orders[k - 1].str;
    }
}
