#pragma once
// The clear choice dialog the editors reach through its global, for the length of a test.

#include "dialogs/FClear.h"

namespace kvtest {

struct ClearDialog {
    ClearDialog() { FormClear = &form; }
    ~ClearDialog() { FormClear = nullptr; }
    ClearDialog(const ClearDialog&) = delete;
    ClearDialog& operator=(const ClearDialog&) = delete;

    TFormClear form;
};

} // namespace kvtest
