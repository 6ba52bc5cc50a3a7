/* Preloaded (LD_PRELOAD) into the sanitized test runs only.
 *
 * NOTE: libglvnd unloads Mesa's vendor library, and Mesa its DRI driver,
 * before LeakSanitizer looks at the heap at exit. The blocks those modules
 * still hold from their globals then look leaked, and their stacks show
 * only "<unknown module>", which no suppression can name. Keeping every
 * module mapped lets LeakSanitizer scan the modules' globals and name
 * their frames. Nothing in the tested programs unloads a module on purpose. */
int dlclose(void *handle)
{
    (void)handle;
    return 0;
}
