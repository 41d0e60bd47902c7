#pragma once
// Steps of the wrapper's reads that a caller may leave out. What a read
// refuses (external loads, entity expansions that explode) it refuses with
// every step left out as well: those rules are no step of this kind.

namespace XmlInternal {

// While one lives on this thread, reads build the tree without the layout
// filter and drop the layout text after the parse instead. The tree is the
// same; only the time and the memory of the read differ.
class CReadWithoutLayoutFilter
{
public:
    CReadWithoutLayoutFilter();
    ~CReadWithoutLayoutFilter();
    CReadWithoutLayoutFilter(const CReadWithoutLayoutFilter&) = delete;
    CReadWithoutLayoutFilter& operator=(const CReadWithoutLayoutFilter&) = delete;

    static bool Active();

private:
    bool m_bOuter;
};

}  // namespace XmlInternal
