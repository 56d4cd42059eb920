#include "calc/CheckService.h"

#include "platform/LumoError.h"
#include "calc/CheckWorker.h"
#include "calc/VariantCheck.h"

#include <QDataStream>
#include <QtEndian>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <exception>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

namespace lumo {

namespace {

constexpr rlim_t MemoryLimit = rlim_t(CheckWorker::MemoryLimitMB) * 1024 * 1024;

// AddressSanitizer reserves terabytes of address space for its shadow, so in
// a build with it the worker can neither cap its address space nor judge a
// crash by its size; the time limit still holds there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceCapped = false;
#else
constexpr bool AddressSpaceCapped = true;
#endif

// Above this much address space a crash is taken for exhausted memory: the
// engine does not always fail an allocation cleanly, it may touch what it
// could not map.
constexpr unsigned long long NearLimit = MemoryLimit / 10 * 8;

// Only async-signal-safe calls: the handler runs on its own stack after a
// stack overflow or a failed allocation.
unsigned long long addressSpace()
{
    if (!AddressSpaceCapped)
        return 0;
    const int fd = ::open("/proc/self/statm", O_RDONLY);
    if (fd < 0)
        return 0;
    char text[64] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    unsigned long long pages = 0;
    for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + unsigned(text[i] - '0');
    return pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
}

extern "C" void onFatalSignal(int)
{
    ::_exit(addressSpace() >= NearLimit ? CheckWorker::ExitOutOfMemory : CheckWorker::ExitCrash);
}

void onOutOfMemory()
{
    ::_exit(CheckWorker::ExitOutOfMemory);
}

// Qt's containers throw bad_alloc themselves, past the new handler; nobody
// catches it on the way, and the terminal is not the place to say so.
void onTerminate()
{
    bool outOfMemory = false;
    try {
        if (const std::exception_ptr current = std::current_exception())
            std::rethrow_exception(current);
    } catch (const std::bad_alloc &) {
        outOfMemory = true;
    } catch (...) {
    }
    ::_exit(outOfMemory || addressSpace() >= NearLimit ? CheckWorker::ExitOutOfMemory : CheckWorker::ExitCrash);
}

void guardProcess()
{
    if (AddressSpaceCapped) {
        const rlimit limit{MemoryLimit, MemoryLimit};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    // No core files of author scripts on the teacher's disk.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::set_new_handler(onOutOfMemory);
    std::set_terminate(onTerminate);

    static char altStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof altStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE})
        ::sigaction(signal, &action, nullptr);
}

bool readAll(char *data, size_t size)
{
    while (size > 0) {
        const ssize_t got = ::read(STDIN_FILENO, data, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= size_t(got);
    }
    return true;
}

bool writeAll(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    size_t size = size_t(bytes.size());
    while (size > 0) {
        const ssize_t put = ::write(STDOUT_FILENO, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= size_t(put);
    }
    return true;
}

std::optional<QByteArray> readMessage()
{
    char header[4];
    if (!readAll(header, sizeof header))
        return std::nullopt;
    const quint32 size = qFromBigEndian<quint32>(header);
    QByteArray payload(qsizetype(size), Qt::Uninitialized);
    if (size > 0 && !readAll(payload.data(), size))
        return std::nullopt;
    return payload;
}

} // namespace

int CheckService::Serve()
{
    guardProcess();
    const std::optional<QByteArray> first = readMessage();
    if (!first)
        return 0;
    QString framework;
    QDataStream stream(*first);
    stream >> framework;
    const VariantCheck variantCheck(framework, CheckWorker::TimeLimit);
    const ScriptCheck scriptCheck(framework, CheckWorker::TimeLimit);
    // A quarter of the limit: each script starts with most of it free.
    ScriptCheck::Session session(scriptCheck, MemoryLimit / 4);
    while (const std::optional<QByteArray> message = readMessage()) {
        const CheckWorker::Request request = CheckWorker::DecodeRequest(*message);
        CheckWorker::Answer answer;
        try {
            switch (request.kind) {
            case CheckWorker::Request::Kind::Variant:
                answer.variant = variantCheck.Check(request.text, request.code);
                break;
            case CheckWorker::Request::Kind::Script:
                answer.script = scriptCheck.Run(request.script, request.globals);
                break;
            case CheckWorker::Request::Kind::Session:
                answer.script = session.Run(request.script, request.globals);
                break;
            case CheckWorker::Request::Kind::Parse:
                answer.script = session.Parse(request.script);
                break;
            }
        } catch (const LumoError &error) {
            return error.number() == LumoErrors::OutOfMemory ? CheckWorker::ExitOutOfMemory
                                                              : CheckWorker::ExitCrash;
        } catch (const std::bad_alloc &) {
            return CheckWorker::ExitOutOfMemory;
        }
        if (!writeAll(CheckWorker::Frame(CheckWorker::EncodeAnswer(request.kind, answer))))
            return 0;
    }
    return 0;
}

} // namespace lumo
