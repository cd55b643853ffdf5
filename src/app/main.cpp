// polmeria: a confectionery factory to run, one day at a time.
#include <cstdio>

#include "app/probe.h"
#include "app/version.h"

int main(int argc, char** argv) {
  ProbeOptions options;
  std::string error;
  if (!ParseProbeOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "polmeria: %s\n(polmeria --help lists the options)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("polmeria %s\n", kGameVersion);
    return 0;
  }
  return RunGame(options);
}
