/*
 * Checks that an InstanceLock on a path shuts out a second lock on it, both within one process and
 * from a forked copy, and that the lock comes free when its holder ends. The copy reports its
 * result through a pipe and is then killed with SIGKILL, so none of its own cleanup runs.
 */
#include "TestMain.h"
#include "storage/InstanceLock.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace kvora;

class TestInstanceLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondLockIsRefusedWhileTheFirstLives()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("kvora.lock");
        // Held through a pointer so that reset can destroy the first lock partway through the
        // test, after which the path must be free for the second.
        auto first = std::make_unique<InstanceLock>(path);
        QVERIFY(first->tryLock());
        InstanceLock second(path);
        QVERIFY(!second.tryLock());
        first.reset();
        QVERIFY(second.tryLock());
    }

    void lockOfAKilledCopyIsTakenOver()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("kvora.lock");
        // The child writes one byte here once tryLock has returned, so the parent tests only after
        // the child's lock is settled.
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t copy = ::fork();
        if (copy == 0) {
            InstanceLock held(path);
            const char locked = held.tryLock() ? 'y' : 'n';
            // After reporting, the child waits in pause until SIGKILL ends it; _exit skips the
            // atexit and Qt teardown it inherited from the parent.
            if (::write(ready[1], &locked, 1) == 1)
                ::pause();
            ::_exit(0);
        }
        QVERIFY(copy > 0);
        bool running = true;
        // Kills and reaps the child at most once: running turns false only when waitpid returns
        // the child's id, so the scope guard's later call does nothing.
        const auto end = [&] {
            if (running)
                ::kill(copy, SIGKILL);
            running = running && ::waitpid(copy, nullptr, 0) != copy;
        };
        const auto cleanup = qScopeGuard([&] {
            end();
            ::close(ready[0]);
            ::close(ready[1]);
        });
        char locked = 0;
        QCOMPARE(::read(ready[0], &locked, 1), ssize_t(1));
        QCOMPARE(locked, 'y');
        InstanceLock mine(path);
        QVERIFY(!mine.tryLock());

        // Killed as a crash would end it: the lock file stays behind, unlocked.
        end();
        QVERIFY(QFile::exists(path));
        QVERIFY(mine.tryLock());
    }
};

KVORA_TEST_MAIN(TestInstanceLock)
#include "TestInstanceLock.moc"
