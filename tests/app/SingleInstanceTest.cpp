#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "TempDir.h"

namespace {
QString Launch(QProcess& p, const QString& key, const QProcessEnvironment& env, const QStringList& more = {}) {
  p.setProcessEnvironment(env);
  p.start(PROBE_PATH, QStringList{key} + more);
  if (!p.waitForReadyRead(10000)) return "timeout";
  return QString::fromLocal8Bit(p.readLine()).trimmed();
}
}  // namespace

TEST(SingleInstance, SecondCopyIsRefusedAndActivatesTheFirst) {
  TTempDir dir;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.Path().string()));
  const QString key = "/opt/plenvar/bin/plenvar";
  QProcess first, second, other, third;
  ASSERT_EQ(Launch(first, key, env), "first");
  EXPECT_EQ(Launch(second, key, env), "refused");
  ASSERT_TRUE(first.waitForReadyRead(10000));
  EXPECT_EQ(QString::fromLocal8Bit(first.readLine()).trimmed(), "activated");
  second.waitForFinished();
  // The menu entry's "New Task" started while a copy runs: the running copy
  // comes up and opens Create Task.
  QProcess asking;
  EXPECT_EQ(Launch(asking, key, env, {"--new-task"}), "refused");
  ASSERT_TRUE(first.waitForReadyRead(10000));
  EXPECT_EQ(QString::fromLocal8Bit(first.readLine()).trimmed(), "activated");
  if (!first.canReadLine()) first.waitForReadyRead(10000);
  EXPECT_EQ(QString::fromLocal8Bit(first.readLine()).trimmed(), "new task");
  asking.waitForFinished();
  // Another installation is not refused.
  EXPECT_EQ(Launch(other, "/home/me/plenvar/plenvar", env), "first");
  other.kill();
  other.waitForFinished();
  // A killed first copy never blocks the next start.
  first.kill();
  first.waitForFinished();
  EXPECT_EQ(Launch(third, key, env), "first");
  third.kill();
  third.waitForFinished();
}
