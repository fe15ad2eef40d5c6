#include "PythonErrors.h"

#include "EFileReplaceError.h"
#include "EGIFCreateError.h"
#include "EStorageError.h"
#include "EngineLimits.h"
#include "GIFException.h"
#include "PictureLimit.h"
#include "PngPicture.h"

#include <pybind11/pybind11.h>

#include <exception>
#include <stdexcept>

void RegisterErrors() {
    pybind11::register_exception_translator([](std::exception_ptr Error) {
        try {
            if (Error)
                std::rethrow_exception(Error);
        } catch (const EStorageError& error) {
            PyErr_SetString(PyExc_OSError, error.what());
        } catch (const EFileReplaceError& error) {
            PyErr_SetString(PyExc_OSError, error.what());
        } catch (const EGIFCreateError& error) {
            PyErr_SetString(PyExc_OSError, error.what());
        } catch (const EPropertyValueError& error) {
            PyErr_SetString(PyExc_ValueError, error.what());
        } catch (const EPictureTooLargeError& error) {
            PyErr_SetString(PyExc_ValueError, error.what());
        } catch (const EPngError& error) {
            PyErr_SetString(PyExc_ValueError, error.what());
        } catch (const GIFException& error) {
            PyErr_SetString(PyExc_ValueError, error.what());
        }
    });
}
