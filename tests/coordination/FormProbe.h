#pragma once
// Shared by the editor tests of this area: the editor under test found by its controls'
// names, and hidden again after each test.

#include "../inputs/EditorFixture.h"

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvtest {

class FormProbeTest : public EditorTest {
protected:
    void TearDown() override
    {
        if (probe)
            probe->hide();
        EditorTest::TearDown();
    }
    template <typename W>
    W* child(const QString& name)
    {
        W* w = probe->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    // The control of program p (1-based) in a row made as copies of the first, named base.
    template <typename W = QPlainTextEdit>
    W* zeile(const char* base, int p)
    {
        const QString name = QString::fromLatin1(base);
        return child<W>(p == 1 ? name : name + QString::number(p));
    }

    // The editor; set by the test's fixture.
    QWidget* probe = nullptr;
};

} // namespace kvtest
