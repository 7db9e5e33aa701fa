#pragma once

// Header only, for the tests that link the tools (see FakeNavigator.h).

#include "tools/Printer.h"

namespace kvora::test {

// A printer that prints nothing and never fails.
class NoPrinter : public Printer
{
public:
    bool setFontSize(int) override { return true; }
    bool printText(const QString&) override { return true; }
    bool endDocument() override { return true; }
    PrintFailure lastFailure() const override { return {}; }
};

} // namespace kvora::test
