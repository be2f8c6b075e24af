// Built into every test, fuzz and gallery program: the leak checker reads its suppressions from
// tests/sanitizers/lsan.supp, whichever way the program is started. LSAN_OPTIONS still adds to or
// overrides this.
#ifndef ZURERER_LSAN_SUPPRESSIONS
#error "ZURERER_LSAN_SUPPRESSIONS must name the suppressions file"
#endif

extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0 suppressions=\"" ZURERER_LSAN_SUPPRESSIONS "\"";
}
