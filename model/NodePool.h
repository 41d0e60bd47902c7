#pragma once
#include <cstddef>
#include <new>

// Storage for the model's small nodes (elements and items). A profile holds
// hundreds of thousands of them; taking each from the general heap leaves
// their small chunks between the model's lists and strings, and the heap then
// sorts through all of them whenever a large buffer is freed. The pool carves
// them from large chunks, one free list per size, so making and releasing a
// node is a few instructions and the chunks stay out of the heap's way.
//
// Every deliverable compiles its own copy of the pool (the profile library is
// linked into each of them), so a node made in a plug-in may be released by
// the program: a block only ever moves to the releasing copy's free list, and
// chunks are never handed back, which makes that safe. Sizes above the
// largest class go to the general heap. Under AddressSanitizer every node
// comes from the general heap, so leak and use-after-free reports still name
// the node.
namespace MsfNodePool {

void* Allocate(std::size_t size);
void* Allocate(std::size_t size, std::nothrow_t) noexcept;
// size: the size that was asked of Allocate.
void Release(void* p, std::size_t size) noexcept;

}  // namespace MsfNodePool
