// The core library linked whole and alone: see kite/CMakeLists.txt.
int main()
{
    return 0;
}
