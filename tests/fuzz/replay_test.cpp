// SPDX-License-Identifier: MIT
// Every seed of the fuzzers' corpora and every input that once crashed one, through the same entry
// points the fuzzers run, in the ordinary sanitized test build: a fixed crash stays fixed.

#include "fuzz/entry_points.h"
#include "tests/fixtures/golden.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

class Replay : public ::testing::TestWithParam<vekfuzz::Target>
{
};

TEST_P(Replay, EveryCorpusFileAndReproducerRunsClean)
{
    const vekfuzz::Target target = GetParam();
    int files = 0;
    for (const char* kind : {"corpus", "crashes"}) {
        const QString folder = testsupport::SourcePath(
            QStringLiteral("../fuzz/%1/%2").arg(QLatin1String(kind), QLatin1String(target.name)));
        QDirIterator it(folder, QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QByteArray bytes = file.readAll();
            SCOPED_TRACE(file.fileName().toStdString());
            target.run(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            ++files;
        }
    }
    EXPECT_GT(files, 0) << "no seeds for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(vekfuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
