// Linked with one layer of the engine whole and the layers below it: see kite/CMakeLists.txt.
int main()
{
    return 0;
}
