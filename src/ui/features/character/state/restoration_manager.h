/*
 * Keeps exp losses and item losses in two separate stores, each keyed by the server's sequence
 * number. The death handlers fill and empty them, and readers follow changes through the subjects.
 * The free-restore counts are independent values that the server's answers overwrite, so clearing
 * the losses does not affect them.
 */
#pragma once

#include <cstdint>

#include "data/state/item_info.h"
#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "engine/rx/observable.h"

namespace farland {

// The death losses that can still be bought back. Only the server ends a loss; none expires here.
class RestorationManager : public SessionSingleton<RestorationManager> {
 public:
  // The free counts stay.
  void Init() override {
    InitLossExp();
    InitLossItem();
  }

  const RecordDictionary<int32_t, LossInfo>& LossExpDictionary() const { return _lossExpDictionary; }
  const Subject<Shared<LossInfo>>& LossExpSubject() const { return _lossExpDictionary.Updated; }
  Shared<LossInfo> GetLossExpInfo(int32_t lossSeq) const { return _lossExpDictionary.GetUnlessNegative(lossSeq); }
  // The key comes from the loss itself, so `loss` must not be null, and sending the same number
  // twice replaces the entry instead of doubling it.
  void AddExpLossInfo(const Shared<LossInfo>& loss) { _lossExpDictionary.Upsert(loss->LossSeq, loss); }
  void DeleteExpLossInfo(int32_t lossSeq) { _lossExpDictionary.Remove(lossSeq); }
  void InitLossExp() { _lossExpDictionary.Clear(); }

  const RecordDictionary<int32_t, LossInfo>& LossItemDictionary() const { return _lossItemDictionary; }
  const Subject<Shared<LossInfo>>& LossItemSubject() const { return _lossItemDictionary.Updated; }
  Shared<LossInfo> GetLossItemInfo(int32_t lossSeq) const { return _lossItemDictionary.GetUnlessNegative(lossSeq); }
  void AddItemLossInfo(const Shared<LossInfo>& loss) { _lossItemDictionary.Upsert(loss->LossSeq, loss); }
  void DeleteItemLossInfo(int32_t lossSeq) { _lossItemDictionary.Remove(lossSeq); }
  void InitLossItem() { _lossItemDictionary.Clear(); }

  // One loss of either kind is enough.
  bool HasLoss() const { return LossExpDictionary().Count() + LossItemDictionary().Count() > 0; }

  // Free restores left.
  Observable<int32_t> ResetExpFreeCount;
  Observable<int32_t> ResetItemFreeCount;

 private:
  RecordStore<int32_t, LossInfo> _lossExpDictionary;
  RecordStore<int32_t, LossInfo> _lossItemDictionary;
};

}  // namespace farland
