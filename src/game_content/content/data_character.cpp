/*
 * Maps a kind to the field that holds its set id, once for reading and once for writing; both
 * switches must name the same field for a kind, or a stored id would be read back from another
 * slot.
 */
#include "content/data_character.h"

namespace zevora {

int32_t DataCharacter::Get(Kind kind) const {
    switch (kind) {
        case Kind::hair:
            return idHair;
        case Kind::shirt:
            return idShirt;
        case Kind::skirt:
            return idSkirt;
        case Kind::accessory:
            return idAccessory;
        case Kind::shoe:
            return idShoe;
        case Kind::face:
            return idFace;
    }
    // Reached when the value matches no case, such as an out-of-range integer cast to Kind.
    return 0;
}

void DataCharacter::Set(Kind kind, int32_t id) {
    switch (kind) {
        case Kind::hair:
            idHair = id;
            break;
        case Kind::shirt:
            idShirt = id;
            break;
        case Kind::skirt:
            idSkirt = id;
            break;
        case Kind::accessory:
            idAccessory = id;
            break;
        case Kind::shoe:
            idShoe = id;
            break;
        case Kind::face:
            idFace = id;
            break;
    }
}

}  // namespace zevora
