// A busy loop on another core for as long as the object lives: the state a
// machine is in when a program draws while something else runs. Where the
// system lets us choose, the benchmark's thread stays on the core it is on
// and the loop runs on another one; the previous placement comes back after.
#pragma once

#include <atomic>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

class OtherCoreBusy {
public:
    OtherCoreBusy()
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
        spinner_ = std::thread([this, other] {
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
