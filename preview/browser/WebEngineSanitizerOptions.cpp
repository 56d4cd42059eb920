
namespace lumo {

// Linked into every program and test that runs Qt WebEngine in its own
// process. Qt WebEngine's own code frees objects with a size other than the
// one they were made with; under AddressSanitizer that check would stop the
// browser at its first page. The other checks stay on.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

} // namespace lumo
