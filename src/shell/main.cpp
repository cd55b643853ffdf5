// polmeria: a confectionery factory to run, one day at a time.
#include <cstdio>

#include "shell/probe.h"

int main(int argc, char** argv) {
  ProbeOptions options;
  std::string error;
  if (!ParseProbeOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "polmeria: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  return RunGame(options);
}
