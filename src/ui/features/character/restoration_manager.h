/*
 * Keeps two stores of losses, one for experience and one for items, each keyed by the loss
 * sequence. Callers add and delete losses here, and views follow the changes through the
 * dictionaries and subjects. The counts of free restores stand beside the stores as observables of
 * their own, so a view can follow them separately.
 */
#pragma once

#include <cstdint>

#include "data/state/item_info.h"
#include "data/state/record_store.h"
#include "engine/rx/observable.h"
#include "foundation/singleton.h"

namespace farland {

// The death losses that can still be bought back. Only the server ends a loss; none expires here.
class RestorationManager : public SingletonClass<RestorationManager> {
 public:
  // The free counts stay.
  void Init() {
    InitLossExp();
    InitLossItem();
  }

  const RecordDictionary<int32_t, LossInfo>& LossExpDictionary() const { return _ExpLosses; }
  const Subject<Shared<LossInfo>>& LossExpSubject() const { return _ExpLosses.Updated; }
  Shared<LossInfo> GetLossExpInfo(int32_t lossSeq) const { return _ExpLosses.GetUnlessNegative(lossSeq); }
  // The key is read from the loss itself, so `loss` must not be null.
  void AddExpLossInfo(const Shared<LossInfo>& loss) { _ExpLosses.Upsert(loss->LossSeq, loss); }
  void DeleteExpLossInfo(int32_t lossSeq) { _ExpLosses.Remove(lossSeq); }
  void InitLossExp() { _ExpLosses.Clear(); }

  const RecordDictionary<int32_t, LossInfo>& LossItemDictionary() const { return _ItemLosses; }
  const Subject<Shared<LossInfo>>& LossItemSubject() const { return _ItemLosses.Updated; }
  Shared<LossInfo> GetLossItemInfo(int32_t lossSeq) const { return _ItemLosses.GetUnlessNegative(lossSeq); }
  void AddItemLossInfo(const Shared<LossInfo>& loss) { _ItemLosses.Upsert(loss->LossSeq, loss); }
  void DeleteItemLossInfo(int32_t lossSeq) { _ItemLosses.Remove(lossSeq); }
  void InitLossItem() { _ItemLosses.Clear(); }

  // Free restores left.
  Observable<int32_t> ResetExpFreeCount;
  Observable<int32_t> ResetItemFreeCount;

 private:
  // Two stores, because both kinds may use the same sequence.
  RecordStore<int32_t, LossInfo> _ExpLosses;
  RecordStore<int32_t, LossInfo> _ItemLosses;
};

}  // namespace farland
