#pragma once
// A skin store of its own, in a working directory that holds the test skin,
// looking at every file on every load.

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/ui/test_skin.h"
#include "ui/skin/skin_store.h"

namespace velkor::testing {

class SkinStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        writeTestSkin(dir_.path());
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        forgetAssetBase();
        store_.setRecheckInterval(0);
    }
    void TearDown() override
    {
        QDir::setCurrent(old_);
        forgetAssetBase();
    }
    QString path(const char* name) const { return dir_.path() + QLatin1Char('/') + QLatin1String(name); }

    SkinStore store_;
    QTemporaryDir dir_;
    QString old_;
};

}  // namespace velkor::testing
