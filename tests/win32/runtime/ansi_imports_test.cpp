// The wide functions that the runtime calls: their import entries are the
// program's own, which answer through the ANSI functions as the system's
// wide ones would; the runtime's lock, which takes its semaphore from one
// of them, holds a second thread back.
#include "win32.h"

#include <bits/gthr.h>
#include <gtest/gtest.h>

namespace {

// The module whose code an address lies in.
HMODULE ModuleOf(const void* address)
{
    MEMORY_BASIC_INFORMATION block{};
    VirtualQuery(address, &block, sizeof block);
    return static_cast<HMODULE>(block.AllocationBase);
}

// The import entries as the runtime's objects name them.
extern "C" {
extern const void* const createSemaphoreW __asm__("__imp__CreateSemaphoreW@16");
extern const void* const getModuleHandleW __asm__("__imp__GetModuleHandleW@4");
extern const void* const loadLibraryW __asm__("__imp__LoadLibraryW@4");
extern const void* const isDBCSLeadByteEx __asm__("__imp__IsDBCSLeadByteEx@8");
}

TEST(AnsiImports, EachEntryLeadsIntoTheProgram)
{
    struct Entry { const char* name; const void* target; };
    const Entry entries[] = {{"CreateSemaphoreW", createSemaphoreW},
                             {"GetModuleHandleW", getModuleHandleW},
                             {"LoadLibraryW", loadLibraryW},
                             {"IsDBCSLeadByteEx", isDBCSLeadByteEx}};
    for (const Entry& entry : entries)
        EXPECT_EQ(ModuleOf(entry.target), GetModuleHandleA(nullptr)) << entry.name;
}

TEST(AnsiImports, ModulesByTheirWideNames)
{
    EXPECT_EQ(GetModuleHandleW(nullptr), GetModuleHandleA(nullptr));
    EXPECT_EQ(GetModuleHandleW(L"kernel32.dll"), GetModuleHandleA("kernel32.dll"));
    EXPECT_EQ(GetModuleHandleW(L"no-such-module.dll"), nullptr);

    HMODULE wide = LoadLibraryW(L"advapi32.dll");
    HMODULE ansi = LoadLibraryA("advapi32.dll");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide, ansi);
    FreeLibrary(ansi);
    FreeLibrary(wide);
    EXPECT_EQ(LoadLibraryW(L"no-such-module.dll"), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
}

TEST(AnsiImports, SemaphoresWithAndWithoutNames)
{
    HANDLE unnamed = CreateSemaphoreW(nullptr, 1, 2, nullptr);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(WaitForSingleObject(unnamed, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(unnamed, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseSemaphore(unnamed, 2, nullptr));
    EXPECT_FALSE(ReleaseSemaphore(unnamed, 1, nullptr));  // past its maximum
    CloseHandle(unnamed);

    HANDLE first = CreateSemaphoreW(nullptr, 0, 1, L"win98cd-ansi-imports-test");
    ASSERT_NE(first, nullptr);
    HANDLE second = CreateSemaphoreW(nullptr, 0, 1, L"win98cd-ansi-imports-test");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(ReleaseSemaphore(second, 1, nullptr));
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);  // the same semaphore
    CloseHandle(second);
    CloseHandle(first);
}

// The program's answer for every byte against the system's own function,
// where the system has one.
TEST(AnsiImports, LeadBytesAsTheSystemTellsThem)
{
    using LeadByteTest = BOOL(WINAPI*)(UINT, BYTE);
    const auto system = reinterpret_cast<LeadByteTest>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "IsDBCSLeadByteEx")));
    if (!system)
        GTEST_SKIP() << "the system has no IsDBCSLeadByteEx";
    ASSERT_NE(reinterpret_cast<const void*>(system), isDBCSLeadByteEx);
    for (UINT codePage : {UINT(CP_ACP), 437u, 1252u, 932u, 936u, 949u, 950u}) {
        int leads = 0;
        for (int byte = 0; byte < 256; ++byte) {
            const bool expected = system(codePage, static_cast<BYTE>(byte));
            EXPECT_EQ(IsDBCSLeadByteEx(codePage, static_cast<BYTE>(byte)) != 0, expected)
                << "code page " << codePage << ", byte " << byte;
            leads += expected;
        }
        if (codePage == 932) {
            EXPECT_GT(leads, 0) << "code page 932 has lead bytes";
        }
    }
}

// The runtime's lock (libgcc's, which guards function-local statics and
// the unwinder's tables): a second thread that wants it waits on its
// semaphore until the first lets it go. Without a semaphore it would
// return at once with an error.
struct Contender {
    __gthread_mutex_t* lock;
    int status;
};

DWORD WINAPI TakeTheLock(void* argument)
{
    auto* contender = static_cast<Contender*>(argument);
    contender->status = __gthread_mutex_lock(contender->lock);
    if (contender->status == 0)
        __gthread_mutex_unlock(contender->lock);
    return 0;
}

TEST(AnsiImports, TheRuntimesLockHoldsASecondThreadBack)
{
    __gthread_mutex_t lock;
    __GTHREAD_MUTEX_INIT_FUNCTION(&lock);
    ASSERT_NE(lock.sema, nullptr);
    ASSERT_EQ(__gthread_mutex_lock(&lock), 0);
    Contender contender{&lock, -1};
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, TakeTheLock, &contender, 0, &id);
    ASSERT_NE(thread, nullptr);
    // The lock's count tells when the second thread has come to wait.
    const DWORD deadline = GetTickCount() + 30000;
    while (InterlockedCompareExchange(&lock.counter, 0, 0) < 1 && GetTickCount() < deadline)
        Sleep(1);
    EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the second thread did not wait";
    EXPECT_EQ(__gthread_mutex_unlock(&lock), 0);
    ASSERT_EQ(WaitForSingleObject(thread, 30000), WAIT_OBJECT_0);
    EXPECT_EQ(contender.status, 0);
    CloseHandle(thread);
    __gthread_mutex_destroy(&lock);
}

}  // namespace
