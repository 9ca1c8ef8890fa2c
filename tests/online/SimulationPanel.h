#pragma once
// A visible host window with a designed simulation group panel on it, for the tests of the
// lamps and group panels; each test starts with an empty picture cache.

#include "online/ImageLight.h"
#include "online/LifeTestAmpelGruppe.h"

#include <QFrame>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kvtest {

class SimulationPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImageLight::setLoader({});
        host = std::make_unique<QWidget>();
        host->resize(400, 200);
        panel = designGroupPanel(host.get(), QStringLiteral("PanelTemplate"));
        host->show();
    }
    void TearDown() override
    {
        host.reset();
        ImageLight::setLoader({});
    }

    static void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, button, keys, QPoint(w->width() / 2, w->height() / 2));
    }
    template <typename T = QWidget>
    static T* childOf(QWidget* parent, const char* name)
    {
        return parent->findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    std::unique_ptr<QWidget> host;
    QFrame* panel = nullptr;
};

} // namespace kvtest
