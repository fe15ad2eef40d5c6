#pragma once

#include <string>

class TGIFImage;
class TGIFStream;

// Base of every block of a GIF image. Knows the image that owns it, to which
// it passes its warnings.
class TGIFItem {
public:
    // The severity of every warning the blocks issue.
    static constexpr int WarningSeverity = 1;

    explicit TGIFItem(TGIFImage* Image) : FImage(Image) {}
    virtual ~TGIFItem() = default;
    TGIFItem(const TGIFItem&) = delete;
    TGIFItem& operator=(const TGIFItem&) = delete;

    // 1 when the block fits GIF87a, 2 when it needs GIF89a.
    virtual int RequiredVersion() const { return 1; }
    virtual void Warn(int Severity, const std::string& Message) const;
    virtual void SaveToStream(TGIFStream& Stream) = 0;

    TGIFImage* Image() const { return FImage; }

protected:
    TGIFImage* FImage;
};
