// A loaded module's thread-local data, small enough that the C library takes
// each thread's block of it from the smallest blocks malloc hands out.

thread_local void* thread_data[2];

extern "C" void** threadDataOfThisThread() { return thread_data; }
