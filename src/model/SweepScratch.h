#pragma once
// Scratch of the block-wise frequency sweep: the per-sample quantities of one
// block of consecutive samples, stored sample-contiguous so that the arithmetic
// between the libm calls runs over the whole block. Sized once, in the Model.

#include <array>
#include <cstdint>

namespace trev {

inline constexpr int kSweepBlock = 64;  // samples per block
// Padded by four doubles: arrays a multiple of 4 KB apart would make the
// loads of one array wait on the stores into another (4K aliasing).
using BlockArray = std::array<double, kSweepBlock + 4>;

// A complex 2 x 2 matrix per sample; entry 0 = (1,1), 1 = (1,2), 2 = (2,1), 3 = (2,2).
struct BlockMat2 {
  std::array<BlockArray, 4> Re{}, Im{};
};

// The entries of a line element per sample; D equals A.
struct LineBlock {
  BlockArray ARe{}, AIm{}, BRe{}, BIm{}, CRe{}, CIm{};
};

// The attenuation scale (Freq/LossFreqHz)^LossExp of one reference frequency
// and exponent, shared by all lines of the block that have both.
struct ScaleBlock {
  uint64_t FreqBits = 0;
  uint32_t ExpBits = 0;
  BlockArray Scale{};
};

struct SweepBlockScratch {
  BlockArray Freq{}, Omega{};
  // Non-zero: the sample goes through the per-sample path. As wide as a
  // double, so that the loops that set it vectorise.
  std::array<int64_t, kSweepBlock> Bad{};
  BlockMat2 Chain{};                       // T of every sample
  BlockMat2 Elem{};                        // rear port and piezoelectric sections
  BlockMat2 Xdcr{}, Xdcr2{};               // X and the second H or Y matrix
  BlockArray YRearRe{}, YRearIm{};
  LineBlock Line{}, Face0{}, Back0{};      // the half-layers are used twice
  BlockArray Kd{}, Att{}, Zc{}, Ratio{}, Exp{}, Cos{}, Sin{};  // a line: phase, loss (Np), ...
  BlockArray SinTheta{}, SinHalfTheta{};
  // StoreResults' results per sample, in its order: ZinElecRe, ZinElecIm,
  // EffTx, TxTFRe, TxTFIm, RxTFRe, RxTFIm, TwoWayRe, TwoWayIm, ZinAcRe,
  // ZinAcIm, EffRx.
  std::array<BlockArray, 12> Results{};
  std::array<ScaleBlock, 4> Scales{};
  int NumScales = 0;
};

}  // namespace trev
