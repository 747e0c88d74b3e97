/*
 * A host written in C that loads libvorn by path with dlopen and calls it
 * through dlsym, as the framework's run-time does.
 *
 *   test_dlopen_host [toolkit options]   loop, timer, wake-up and log
 *   test_dlopen_host --without-libgl     load where libGL.so.1 is missing
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fenv.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>

#include "vorn.h"

/* Ends the whole process, whichever thread or callback it is used in, so later checks can rely on
   earlier ones. The do/while makes it a single statement. */
#define CHECK(cond)                                                                                \
  do {                                                                                             \
    if (!(cond)) {                                                                                 \
      fprintf(stderr, "FAILED: %s (line %d)\n", #cond, __LINE__);                                  \
      exit(1);                                                                                     \
    }                                                                                              \
  } while (0)

/* Filled by dlsym in main before the worker thread is created, so the worker can read pWake
   without a lock. */
static void (*pInit)(void);
static void (*pRun)(TVornIdleProc);
static void (*pTerminate)(void);
static void (*pWake)(TVornWakeMainThreadProc);
static void (*pSetLog)(TVornLog);
static TVornTimerHandle (*pCreateTimer)(int32_t, TVornTimerProc, void *, void *);
static TVornBool (*pDestroyTimer)(TVornTimerHandle);

/* Plain ints suffice as long as the callbacks run on the loop's thread; main reads them after pRun
   has returned. */
static int ticks, timer_calls, wakes;
static pthread_t loop_thread;
static int wake_off_thread;
static TVornTimerHandle timer;

static void on_wake(void) {
  /* Only recorded here and checked after the loop, so the counts are still printed when a wake-up
     ran on the wrong thread. */
  if (!pthread_equal(pthread_self(), loop_thread)) wake_off_thread = 1;
  wakes++;
}

static void *worker(void *arg) {
  (void)arg;
  /* The same procedure is requested three times on purpose: main expects three calls, so requests
     must not be merged. */
  for (int i = 0; i < 3; i++) pWake(on_wake);
  return NULL;
}

static void on_timer(void *data, void *proc) {
  /* Both pointers must come back in the order given to pCreateTimer, data first; their distinct
     addresses reveal a swap. */
  CHECK(data == &timer_calls && proc == (void *)on_timer);
  timer_calls++;
}

static void on_idle(void) {
  ticks++;
  if (ticks == 3) pTerminate();
}

/* Runs where libGL.so.1 is masked. The load is expected to end the process from inside dlopen, so
   the parent treats any "loaded:" line, even one with a null handle, as a failure. */
static int without_libgl_child(void) {
  void *lib = dlopen(VORN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  fprintf(stderr, "loaded: %p\n", lib);
  return 0; /* reaching this line is the failure */
}

static int without_libgl(const char *self) {
  char cmd[8192];
  /* Inside a private mount namespace, /dev/null is bound over each libGL.so.1 found, leaving the
     loader an empty file while the rest of the system keeps its own. The path of this program is
     passed as $0, and exec replaces the shell with it, so its exit status reaches pclose. Standard
     error is merged in because the messages searched for below may go there. */
  snprintf(cmd, sizeof cmd,
           "unshare --mount --propagation private sh -c '"
           "for f in /usr/lib/x86_64-linux-gnu/libGL.so.1* /lib/x86_64-linux-gnu/libGL.so.1* "
           "/usr/lib/libGL.so.1* /usr/lib64/libGL.so.1*; do "
           "[ -e \"$f\" ] && mount --bind /dev/null \"$f\" || true; done; "
           "exec \"$0\" --child-without-libgl' '%s' 2>&1",
           self);
  FILE *p = popen(cmd, "r");
  CHECK(p != NULL);
  char out[8192] = {0};
  /* Reads until the child closes its output or the buffer is full, keeping one byte for the
     terminator that strstr needs. */
  size_t n = fread(out, 1, sizeof out - 1, p);
  out[n] = 0;
  int status = pclose(p);
  printf("child said: %s\n", out);
  /* Creating the namespace or mounting can be refused for lack of privilege. The tools' own
     message prefixes reveal that, and 77 is the exit status test drivers such as Automake's count
     as skipped. */
  if (strstr(out, "unshare:") || strstr(out, "mount:")) {
    printf("mount namespaces are not available here; skipped\n");
    return 77;
  }
  CHECK(strstr(out, "Could not load OpenGL from libGL.so.1") != NULL);
  CHECK(strstr(out, "loaded:") == NULL);
  /* A crash by signal does not pass: the child has to exit by itself with a non-zero status. */
  CHECK(WIFEXITED(status) && WEXITSTATUS(status) != 0);
  printf("1 passed, 0 failed\n");
  return 0;
}

int main(int argc, char **argv) {
  if (argc > 1 && strcmp(argv[1], "--child-without-libgl") == 0) return without_libgl_child();
  if (argc > 1 && strcmp(argv[1], "--without-libgl") == 0) return without_libgl(argv[0]);

  /* Traps on, to see the library's start-up mask them on this thread. */
  feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  void *lib = dlopen(VORN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  /* Checked before pInit, so loading alone must have cleared the three traps enabled above. */
  CHECK(fegetexcept() == 0);

  *(void **)&pInit = dlsym(lib, "VornInit");
  *(void **)&pRun = dlsym(lib, "VornRun");
  *(void **)&pTerminate = dlsym(lib, "VornTerminate");
  *(void **)&pWake = dlsym(lib, "VornWakeMainThread");
  *(void **)&pSetLog = dlsym(lib, "VornSetLog");
  *(void **)&pCreateTimer = dlsym(lib, "VornCreateTimer");
  *(void **)&pDestroyTimer = dlsym(lib, "VornDestroyTimer");
  CHECK(pInit && pRun && pTerminate && pWake && pSetLog && pCreateTimer && pDestroyTimer);

  /* The toolkit takes its own options out of the process's arguments, so
     keep what we asked for before it runs. */
  const char *wanted_class = NULL;
  if (argc > 1 && strncmp(argv[1], "--class=", 8) == 0) wanted_class = strdup(argv[1] + 8);
  pInit();
  /* The toolkit took its own options from the arguments the loader gave. */
  const char *(*program_class)(void) = (const char *(*)(void))dlsym(lib, "gdk_get_program_class");
  /* dlsym on a handle also searches the library's dependencies, which is how a toolkit function is
     found here although RTLD_LOCAL keeps it out of the global scope. */
  CHECK(program_class != NULL);
  if (wanted_class) {
    printf("program class: %s\n", program_class());
    CHECK(strcmp(program_class(), wanted_class) == 0);
  }

  /* Must be set before the worker starts and the loop runs, because on_wake compares against it. */
  loop_thread = pthread_self();
  timer = pCreateTimer(100, on_timer, &timer_calls, (void *)on_timer);
  CHECK(timer != NULL);
  pthread_t t;
  /* Started before pRun, so requests may arrive while no loop is running yet; they have to be kept
     until it dispatches. */
  pthread_create(&t, NULL, worker, NULL);
  pRun(on_idle);
  pthread_join(t, NULL);
  CHECK(pDestroyTimer(timer));

  printf("idle ticks %d, timer calls %d, wake-ups %d\n", ticks, timer_calls, wakes);
  CHECK(ticks == 3);
  /* A lower bound only, since timing varies: the 100 ms timer has to fire at least as often as the
     idle procedure ticked. */
  CHECK(timer_calls >= 3);
  CHECK(wakes == 3);
  CHECK(!wake_off_thread);
  printf("1 passed, 0 failed\n");
  return 0;
}
