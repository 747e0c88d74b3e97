/*
 * The demo host: a small program in C that loads libvorn the way the
 * framework's run-time does (dlopen by path, every export through dlsym),
 * runs the main loop with a timer, a wake-up request from a worker thread
 * and the log callback, prints what happens and ends by itself.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "vorn.h"

#ifndef VORN_LIBRARY_PATH
#define VORN_LIBRARY_PATH "libvorn.so"
#endif

static struct {
#define VORN_EXPORT(ret, name, params) ret(*name) params;
#include "vorn-exports.def"
#undef VORN_EXPORT
} V;

static void load(const char *path) {
  void *lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    fprintf(stderr, "demo: cannot load %s: %s\n", path, dlerror());
    exit(1);
  }
  /* Exports not built into this library stay null. */
#define VORN_EXPORT(ret, name, params) *(void **)&V.name = dlsym(lib, #name);
#include "vorn-exports.def"
#undef VORN_EXPORT
}

static int ticks, timer_calls, wakes;

static void on_log(const TVornChar *s) {
  printf("log: ");
  for (; *s; s++) putchar(*s < 128 ? (char)*s : '?');
  putchar('\n');
}

static void on_timer(void *data, void *proc) {
  (void)data, (void)proc;
  timer_calls++;
  TPointF p = V.VornGetMousePos();
  printf("timer %d: pointer at (%.0f, %.0f)\n", timer_calls, p.X, p.Y);
}

static void on_wake(void) { printf("wake-up %d ran on the main loop\n", ++wakes); }

static void *worker(void *arg) {
  (void)arg;
  for (int i = 0; i < 3; i++) {
    usleep(150000);
    V.VornWakeMainThread(on_wake);
  }
  return NULL;
}

static void on_idle(void) {
  printf("idle tick %d\n", ++ticks);
  if (ticks == 5) V.VornTerminate();
}

int main(int argc, char **argv) {
  const char *path = argc > 1 ? argv[1] : VORN_LIBRARY_PATH;
  load(path);
  printf("demo: loaded %s\n", path);
  V.VornSetLog(on_log);
  V.VornInit();
  TVornTimerHandle timer = V.VornCreateTimer(250, on_timer, NULL, NULL);
  pthread_t t;
  pthread_create(&t, NULL, worker, NULL);
  V.VornRun(on_idle);
  pthread_join(t, NULL);
  V.VornDestroyTimer(timer);
  printf("demo: %d idle ticks, %d timer calls, %d wake-ups; done\n", ticks, timer_calls, wakes);
  return 0;
}
