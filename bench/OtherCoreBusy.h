// A busy loop on another core for as long as the object lives: the state a
// machine is in when a program draws while something else runs. Where the
// system lets us choose, the benchmark's thread stays on the core it is on
// and the loop runs on another one; the previous placement comes back after.
//
// Two kinds of neighbour: one that only computes (Busy::kAlu), and one that
// streams memory as a compiler or a copy does (Busy::kMemory), writing a
// buffer eight times the size of a large L2 over and over; it takes the
// caches and the memory bus the drawing needs, where the first takes
// neither.
#pragma once

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

enum class Busy { kAlu, kMemory };

class OtherCoreBusy {
public:
    explicit OtherCoreBusy(Busy kind = Busy::kAlu)
    {
        int other = -1;
#if defined(__linux__)
        pthread_getaffinity_np(pthread_self(), sizeof saved_, &saved_);
        const int here = sched_getcpu();
        for (int cpu = 0; cpu < CPU_SETSIZE && other < 0; ++cpu)
            if (cpu != here && CPU_ISSET(cpu, &saved_))
                other = cpu;
        if (here >= 0 && other >= 0) {
            cpu_set_t only;
            CPU_ZERO(&only);
            CPU_SET(here, &only);
            pinned_ = pthread_setaffinity_np(pthread_self(), sizeof only, &only) == 0;
        }
#endif
        spinner_ = std::thread([this, other, kind] {
#if defined(__linux__)
            if (other >= 0) {
                cpu_set_t only;
                CPU_ZERO(&only);
                CPU_SET(other, &only);
                pthread_setaffinity_np(pthread_self(), sizeof only, &only);
            }
#else
            (void)other;
#endif
            unsigned long x = 1;
            if (kind == Busy::kMemory) {
                constexpr size_t kBytes = size_t{32} << 20, kChunk = size_t{1} << 20;
                std::vector<unsigned char> buffer(kBytes);
                for (size_t at = 0; !stop_.load(std::memory_order_relaxed);
                     at = (at + kChunk) % kBytes) {
                    std::memset(buffer.data() + at, static_cast<int>(++x), kChunk);
                    sink_.store(buffer[at + (x % kChunk)], std::memory_order_relaxed);
                }
                return;
            }
            while (!stop_.load(std::memory_order_relaxed))
                for (int i = 0; i < 1000; ++i)
                    x = x * 6364136223846793005ul + 1442695040888963407ul;
            sink_.store(x, std::memory_order_relaxed);
        });
    }

    ~OtherCoreBusy()
    {
        stop_ = true;
        spinner_.join();
#if defined(__linux__)
        if (pinned_)
            pthread_setaffinity_np(pthread_self(), sizeof saved_, &saved_);
#endif
    }

    OtherCoreBusy(const OtherCoreBusy&) = delete;
    OtherCoreBusy& operator=(const OtherCoreBusy&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::atomic<unsigned long> sink_{0};
    std::thread spinner_;
#if defined(__linux__)
    cpu_set_t saved_{};
    bool pinned_ = false;
#endif
};
